// What fxhost shows of a loaded effect: its declarations, programs and parameters for `info`
// (as text or as JSON for scripts), and its parameters with their current values for `params`.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "LoadedEffect.h"

namespace fxhost {

struct ParameterState {
  int32_t index;
  float value;
  std::string name, display, label;  // empty where the plug-in gives none
};

struct EditorSize {
  int width, height;
};

struct EffectSummary {
  std::string path, entry, name, vendor, product;
  int32_t uniqueId = 0, version = 0, inputs = 0, outputs = 0, flags = 0, latency = 0;
  std::string inputsText;  // "4 (2 main, 2 sidechain)"
  bool hasEditor = false;
  std::optional<EditorSize> editor;  // empty when the plug-in has none or could not say
  int32_t program = -1;
  std::vector<std::string> programs;  // names by number, as far as listed
  std::vector<ParameterState> params;
};

// Every question to the plug-in is asked inside a crash guard: a question that crashes it
// leaves that answer empty ("unknown") and the rest of the report standing.
EffectSummary Summarize(LoadedEffect& effect);
void PrintEffectInfo(std::FILE* out, const EffectSummary& summary);
void PrintEffectJson(std::FILE* out, const EffectSummary& summary);
// A text as a JSON string, for any bytes a plug-in gives.
std::string JsonString(const std::string& text);

std::vector<ParameterState> ReadParameters(LoadedEffect& effect);
void PrintParameters(std::FILE* out, const std::vector<ParameterState>& params);

// Texts the plug-in writes into a buffer of ours: generously sized, since plug-ins often write
// past the interface's limits, and cleaned of anything that would break a line.
std::string QueryText(LoadedEffect& effect, int32_t opcode, int32_t index = 0);

// 'kJet' style when all four characters print, the number otherwise.
std::string DescribeUniqueId(int32_t id);
// The names of the flags set ("editor", "replacing"), and them in one line, or "none".
std::vector<std::string> FlagNames(int32_t flags);
std::string DescribeFlags(int32_t flags);

}  // namespace fxhost
