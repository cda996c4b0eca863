// What fxhost shows of a loaded effect: its declarations for `info`, and its parameters with
// their current values for both `info` and `params`.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "LoadedEffect.h"

namespace fxhost {

struct ParameterState {
  int32_t index;
  float value;
  std::string name, display, label;  // empty where the plug-in gives none
};

std::vector<ParameterState> ReadParameters(LoadedEffect& effect);
void PrintParameters(std::FILE* out, const std::vector<ParameterState>& params);

// The full `info` page.
void PrintEffectInfo(std::FILE* out, LoadedEffect& effect);

// Texts the plug-in writes into a buffer of ours: generously sized, since plug-ins often write
// past the interface's limits, and cleaned of anything that would break a line.
std::string QueryText(LoadedEffect& effect, int32_t opcode, int32_t index = 0);

// 'kJet' style when all four characters print, the number otherwise.
std::string DescribeUniqueId(int32_t id);

}  // namespace fxhost
