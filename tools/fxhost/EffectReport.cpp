// Gathering an effect's declarations under the crash guard, and the info and params pages.
#include "EffectReport.h"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstring>

#include "ChannelLayout.h"
#include "GuardedCall.h"

namespace fxhost {
namespace {

// Questions a loaded effect, collects its answers in plain structs and prints them as aligned
// text. Summarize drives the gathering, and PrintEffectInfo works from the finished summary alone,
// so the plug-in is not called while that page prints. Calls into the plug-in are wrapped in
// CallGuarded one question at a time, so a crash costs one answer and leaves the default set
// before the call. Fields such as the version or pin counts are read straight from the AEffect.
constexpr size_t kTextBuffer = 512;
// Programs past this many are counted but not listed.
constexpr int32_t kMaxListedPrograms = 1000;

struct FlagName {
  int32_t flag;
  const char* name;
};

// Table order is the order names appear in reports. A bit missing here still shows in
// DescribeFlags, as hex.
constexpr FlagName kFlagNames[] = {
    {effFlagsHasEditor, "editor"},         {effFlagsHasClip, "clip"},
    {effFlagsHasVu, "vu"},                 {effFlagsCanMono, "mono"},
    {effFlagsCanReplacing, "replacing"},   {effFlagsProgramChunks, "chunks"},
    {effFlagsIsSynth, "synth"},            {effFlagsNoSoundInStop, "no-sound-in-stop"},
    {effFlagsCanDoubleReplacing, "double-replacing"},
};

// The assignment happens only after QueryText returns, so a crash leaves the text empty.
std::string Guarded(LoadedEffect& effect, int32_t opcode, int32_t index = 0) {
  std::string text;
  CallGuarded([&] { text = QueryText(effect, opcode, index); });
  return text;
}

// Gives no size when the call crashes or leaves the pointer null. Edges of left 10, right 650, top
// 0 and bottom 480 give 640 x 480.
std::optional<EditorSize> AskEditorSize(LoadedEffect& effect) {
  ERect* rect = nullptr;
  ERect copy{};
  bool given = false;
  const bool answered = CallGuarded([&] {
    effect.Dispatch(effEditGetRect, 0, 0, &rect);
    if (rect) {
      // The rectangle lies behind a pointer the plug-in supplied, so it is copied inside the
      // guard, where a bad address is caught too.
      copy = *rect;
      given = true;
    }
  });
  if (!answered || !given) return std::nullopt;
  return EditorSize{copy.right - copy.left, copy.bottom - copy.top};
}

// By effGetProgramNameIndexed where the plug-in answers it, else by selecting each program in
// turn (and the current one again at the end).
std::vector<std::string> ListPrograms(LoadedEffect& effect, int32_t current) {
  std::vector<std::string> names;
  const int32_t count = std::min(effect.effect()->numPrograms, kMaxListedPrograms);
  bool indexed = true;
  for (int32_t i = 0; i < count && indexed; ++i) {
    char buffer[kTextBuffer] = {};
    intptr_t answer = 0;
    CallGuarded([&] { answer = effect.Dispatch(effGetProgramNameIndexed, i, -1, buffer); });
    // A crash leaves the answer at 0 and so counts as a refusal.
    indexed = answer != 0;
    if (indexed) {
      buffer[kTextBuffer - 1] = '\0';
      names.push_back(buffer);
    }
  }
  // Also taken when there is nothing to list, since no question was refused.
  if (indexed) return names;
  // One refusal discards the whole indexed pass: if program 3 of 8 is refused, the three names
  // already read are dropped and all eight are read by selection.
  names.clear();
  for (int32_t i = 0; i < count; ++i) {
    // effGetProgramName takes no number and names the current program, so the selection has to
    // come first.
    CallGuarded([&] { effect.Dispatch(effSetProgram, 0, i); });
    names.push_back(Guarded(effect, effGetProgramName));
  }
  CallGuarded([&] { effect.Dispatch(effSetProgram, 0, current); });
  return names;
}

}  // namespace

// Has no guard of its own; callers here reach it through Guarded. Control characters become spaces
// and trailing spaces go, so "Lead\n" comes back as "Lead". Bytes from 0x80 up are kept.
std::string QueryText(LoadedEffect& effect, int32_t opcode, int32_t index) {
  char buffer[kTextBuffer] = {};
  effect.Dispatch(opcode, index, 0, buffer);
  // Ends the text even if the plug-in filled all 512 bytes.
  buffer[kTextBuffer - 1] = '\0';
  std::string text(buffer);
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Reads the characters from the highest byte down: 0x6b4a6574 gives "kJet (0x6b4a6574)", while 1
// gives just "0x00000001" because its first byte is no printable character.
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

std::vector<std::string> FlagNames(int32_t flags) {
  std::vector<std::string> names;
  for (const FlagName& f : kFlagNames)
    if (flags & f.flag) names.push_back(f.name);
  return names;
}

// Collects the table's bits in a mask so that leftovers can be shown in hex: the editor flag plus
// an unlisted 0x40 reads "editor 0x40".
std::string DescribeFlags(int32_t flags) {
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

std::vector<ParameterState> ReadParameters(LoadedEffect& effect) {
  std::vector<ParameterState> params;
  AEffect* e = effect.effect();
  for (int32_t i = 0; i < e->numParams; ++i) {
    ParameterState p{i, 0.0f, Guarded(effect, effGetParamName, i), Guarded(effect, effGetParamDisplay, i),
                     Guarded(effect, effGetParamLabel, i)};
    // Not-a-number stays when getParameter crashes, which keeps a failed read distinct from a real
    // 0.
    float value = std::nanf("");
    CallGuarded([&] { value = e->getParameter(e, i); });
    p.value = value;
    params.push_back(p);
  }
  return params;
}

// The current program is asked before ListPrograms, which may select others and needs the number
// to return to. Parameters are read last, after that return, so their values belong to the current
// program.
EffectSummary Summarize(LoadedEffect& effect) {
  AEffect* e = effect.effect();
  EffectSummary s;
  s.path = effect.path();
  s.entry = effect.entryName();
  s.name = Guarded(effect, effGetEffectName);
  s.vendor = Guarded(effect, effGetVendorString);
  s.product = Guarded(effect, effGetProductString);
  s.uniqueId = e->uniqueID;
  s.version = e->version;
  s.inputs = e->numInputs;
  s.outputs = e->numOutputs;
  s.inputsText = DescribeInputs(*e);
  s.flags = e->flags;
  s.latency = e->initialDelay;
  s.hasEditor = (e->flags & effFlagsHasEditor) != 0;
  if (s.hasEditor) s.editor = AskEditorSize(effect);
  if (e->numPrograms > 0) {
    intptr_t current = -1;
    CallGuarded([&] { current = effect.Dispatch(effGetProgram); });
    s.program = static_cast<int32_t>(current);
    s.programs = ListPrograms(effect, s.program);
  }
  s.params = ReadParameters(effect);
  return s;
}

// The name and display columns appear when at least one parameter has either text; labels alone do
// not bring them in.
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
        // The name starts at column 21 and the display at 45. A 10-character name is padded from
        // 31 to 45, while a 30-character one ends at 51 and pushes the display to 53, keeping two
        // spaces between.
        text.resize(std::max<size_t>(text.size() + 2, 45), ' ');
        text += p.display + (p.label.empty() ? "" : " " + p.label);
      }
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    std::fprintf(out, "%s\n", text.c_str());
  }
}

void PrintEffectInfo(std::FILE* out, const EffectSummary& s) {
  std::fprintf(out, "plug-in        %s\n", s.path.c_str());
  std::fprintf(out, "entry          %s\n", s.entry.c_str());
  if (!s.name.empty()) std::fprintf(out, "name           %s\n", s.name.c_str());
  if (!s.vendor.empty()) std::fprintf(out, "vendor         %s\n", s.vendor.c_str());
  if (!s.product.empty()) std::fprintf(out, "product        %s\n", s.product.c_str());
  std::fprintf(out, "unique id      %s\n", DescribeUniqueId(s.uniqueId).c_str());
  std::fprintf(out, "version        %d\n", s.version);
  std::fprintf(out, "inputs         %s\n", s.inputsText.c_str());
  std::fprintf(out, "outputs        %d\n", s.outputs);
  std::fprintf(out, "programs       %zu\n", s.programs.size());
  for (size_t i = 0; i < s.programs.size(); ++i)
    std::fprintf(out, "  %5zu%s%s\n", i, s.programs[i].empty() ? "" : "  ", s.programs[i].c_str());
  if (!s.programs.empty()) {
    // The number comes from the plug-in, so it is checked before indexing; -1 or one past the
    // listed names prints with empty quotes.
    const bool listed = s.program >= 0 && static_cast<size_t>(s.program) < s.programs.size();
    std::fprintf(out, "program        %d \"%s\"\n", s.program, listed ? s.programs[static_cast<size_t>(s.program)].c_str() : "");
  }
  std::fprintf(out, "flags          %s\n", DescribeFlags(s.flags).c_str());
  const std::string editor = !s.hasEditor ? "none"
                             : s.editor   ? std::to_string(s.editor->width) + " x " + std::to_string(s.editor->height)
                                          : "unknown";
  std::fprintf(out, "editor         %s\n", editor.c_str());
  std::fprintf(out, "initial delay  %d samples\n", s.latency);
  PrintParameters(out, s.params);
}

}  // namespace fxhost
