// Applying the user's program and --param/--set values to a loaded effect: names are looked
// up among the effect's parameter names, and every index and number is checked against what
// the effect declares before anything is set.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "CommandLine.h"
#include "LoadedEffect.h"

namespace fxhost {

// The settings with every name replaced by its index. Throws a usage Failure for an index out
// of range, a name no parameter has, or one that several share.
std::vector<ParamSetting> ResolveParameterSettings(LoadedEffect& effect, const std::vector<ParamSetting>& settings);

// Throws a usage Failure for a program the effect does not have.
void CheckProgram(const AEffect& effect, std::optional<int32_t> program);

// Selects the program (if any), then sets the resolved settings in order.
void ApplySettings(LoadedEffect& effect, std::optional<int32_t> program, const std::vector<ParamSetting>& resolved);

}  // namespace fxhost
