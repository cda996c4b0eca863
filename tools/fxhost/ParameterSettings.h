// Applying the user's --param/--set values to a loaded effect, after checking each index
// against what the effect declares.
#pragma once

#include <vector>

#include "CommandLine.h"
#include "LoadedEffect.h"

namespace fxhost {

// Throws a usage Failure when an index is out of the effect's range.
void CheckParameterSettings(const AEffect& effect, const std::vector<ParamSetting>& settings);

// Checks all settings first, then sets them in order.
void ApplyParameterSettings(LoadedEffect& effect, const std::vector<ParamSetting>& settings);

}  // namespace fxhost
