// Range check and application of parameter settings.
#include "ParameterSettings.h"

#include "Failure.h"

namespace fxhost {

void CheckParameterSettings(const AEffect& effect, const std::vector<ParamSetting>& settings) {
  const AEffect* e = &effect;
  for (const ParamSetting& s : settings) {
    if (s.index < e->numParams) continue;
    throw Failure(ExitStatus::Usage,
                  "no parameter " + std::to_string(s.index) + ": the plug-in " +
                      (e->numParams == 0 ? std::string("has no parameters")
                                         : "has parameters 0 to " + std::to_string(e->numParams - 1)));
  }
}

void ApplyParameterSettings(LoadedEffect& effect, const std::vector<ParamSetting>& settings) {
  AEffect* e = effect.effect();
  CheckParameterSettings(*e, settings);
  for (const ParamSetting& s : settings) e->setParameter(e, s.index, s.value);
}

}  // namespace fxhost
