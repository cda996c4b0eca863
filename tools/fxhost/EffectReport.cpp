// Formatting of the info and params pages.
#include "EffectReport.h"

#include <algorithm>
#include <cinttypes>
#include <cstring>

namespace fxhost {
namespace {

constexpr size_t kTextBuffer = 512;

struct FlagName {
  int32_t flag;
  const char* name;
};

constexpr FlagName kFlagNames[] = {
    {effFlagsHasEditor, "editor"},         {effFlagsHasClip, "clip"},
    {effFlagsHasVu, "vu"},                 {effFlagsCanMono, "mono"},
    {effFlagsCanReplacing, "replacing"},   {effFlagsProgramChunks, "chunks"},
    {effFlagsIsSynth, "synth"},            {effFlagsNoSoundInStop, "no-sound-in-stop"},
    {effFlagsCanDoubleReplacing, "double-replacing"},
};

std::string Flags(int32_t flags) {
  std::string text;
  int32_t known = 0;
  for (const FlagName& f : kFlagNames) {
    known |= f.flag;
    if (flags & f.flag) text += (text.empty() ? "" : " ") + std::string(f.name);
  }
  if (flags & ~known) {
    char rest[32];
    std::snprintf(rest, sizeof rest, "0x%x", static_cast<unsigned>(flags & ~known));
    text += (text.empty() ? "" : " ") + std::string(rest);
  }
  return text.empty() ? "none" : text;
}

std::string EditorSize(LoadedEffect& effect) {
  if (!(effect.effect()->flags & effFlagsHasEditor)) return "none";
  ERect* rect = nullptr;
  effect.Dispatch(effEditGetRect, 0, 0, &rect);
  if (!rect) return "yes, size not reported";
  return std::to_string(rect->right - rect->left) + " x " + std::to_string(rect->bottom - rect->top);
}

}  // namespace

std::string QueryText(LoadedEffect& effect, int32_t opcode, int32_t index) {
  char buffer[kTextBuffer] = {};
  effect.Dispatch(opcode, index, 0, buffer);
  buffer[kTextBuffer - 1] = '\0';
  std::string text(buffer);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string DescribeUniqueId(int32_t id) {
  char number[16];
  std::snprintf(number, sizeof number, "0x%08" PRIx32, static_cast<uint32_t>(id));
  std::string chars;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const unsigned char c = static_cast<unsigned char>(static_cast<uint32_t>(id) >> shift);
    if (c < 0x20 || c >= 0x7f) return number;
    chars += static_cast<char>(c);
  }
  return chars + " (" + number + ")";
}

std::vector<ParameterState> ReadParameters(LoadedEffect& effect) {
  std::vector<ParameterState> params;
  AEffect* e = effect.effect();
  for (int32_t i = 0; i < e->numParams; ++i) {
    ParameterState p{i, e->getParameter(e, i), QueryText(effect, effGetParamName, i),
                     QueryText(effect, effGetParamDisplay, i), QueryText(effect, effGetParamLabel, i)};
    params.push_back(p);
  }
  return params;
}

void PrintParameters(std::FILE* out, const std::vector<ParameterState>& params) {
  std::fprintf(out, "parameters     %zu\n", params.size());
  if (params.empty()) return;
  bool named = false;
  for (const ParameterState& p : params) named = named || !p.name.empty() || !p.display.empty();
  std::fprintf(out, named ? "  index  value       name          display\n" : "  index  value\n");
  for (const ParameterState& p : params) {
    char line[64];
    std::snprintf(line, sizeof line, "  %5d  %-10.6g", p.index, static_cast<double>(p.value));
    std::string text = line;
    if (named) {
      text += "  " + (p.name.empty() ? std::string("-") : p.name);
      if (!p.display.empty()) {
        text.resize(std::max<size_t>(text.size() + 2, 45), ' ');
        text += p.display + (p.label.empty() ? "" : " " + p.label);
      }
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    std::fprintf(out, "%s\n", text.c_str());
  }
}

void PrintEffectInfo(std::FILE* out, LoadedEffect& effect) {
  AEffect* e = effect.effect();
  std::fprintf(out, "plug-in        %s\n", effect.path().c_str());
  std::fprintf(out, "entry          %s\n", effect.entryName());
  const std::string name = QueryText(effect, effGetEffectName);
  const std::string vendor = QueryText(effect, effGetVendorString);
  const std::string product = QueryText(effect, effGetProductString);
  if (!name.empty()) std::fprintf(out, "name           %s\n", name.c_str());
  if (!vendor.empty()) std::fprintf(out, "vendor         %s\n", vendor.c_str());
  if (!product.empty()) std::fprintf(out, "product        %s\n", product.c_str());
  std::fprintf(out, "unique id      %s\n", DescribeUniqueId(e->uniqueID).c_str());
  std::fprintf(out, "version        %d\n", e->version);
  std::fprintf(out, "inputs         %d\n", e->numInputs);
  std::fprintf(out, "outputs        %d\n", e->numOutputs);
  std::fprintf(out, "programs       %d\n", e->numPrograms);
  if (e->numPrograms > 0) {
    const intptr_t current = effect.Dispatch(effGetProgram);
    std::fprintf(out, "program        %" PRIdPTR " \"%s\"\n", current, QueryText(effect, effGetProgramName).c_str());
  }
  std::fprintf(out, "flags          %s\n", Flags(e->flags).c_str());
  std::fprintf(out, "editor         %s\n", EditorSize(effect).c_str());
  std::fprintf(out, "initial delay  %d samples\n", e->initialDelay);
  PrintParameters(out, ReadParameters(effect));
}

}  // namespace fxhost
