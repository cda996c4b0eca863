// Name lookup, range checks and application of parameter settings and programs.
#include "ParameterSettings.h"

#include <cctype>

#include "EffectReport.h"
#include "Failure.h"

namespace fxhost {
namespace {

// Turns the user's parameter settings into checked indices and then applies them to the loaded
// effect. ResolveParameterSettings comes first, since ApplySettings passes each index straight to
// the plug-in; a bad name or index thus fails before any parameter is set. Names are compared in
// lower case, so "gain" finds "Gain".
std::string Folded(const std::string& text) {
  std::string folded;
  for (char c : text) folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return folded;
}

std::string Range(const AEffect& e) {
  return e.numParams == 0 ? std::string("has no parameters") : "has parameters 0 to " + std::to_string(e.numParams - 1);
}

}  // namespace

std::vector<ParamSetting> ResolveParameterSettings(LoadedEffect& effect, const std::vector<ParamSetting>& settings) {
  const AEffect& e = *effect.effect();
  std::vector<std::string> names;  // read once, and only when a name is asked for
  std::vector<ParamSetting> resolved;
  for (ParamSetting s : settings) {
    // A negative index marks a setting given by name.
    if (s.index < 0) {
      if (names.empty())
        for (int32_t i = 0; i < e.numParams; ++i) names.push_back(Folded(QueryText(effect, effGetParamName, i)));
      std::vector<int32_t> found;
      for (int32_t i = 0; i < e.numParams; ++i)
        if (names[static_cast<size_t>(i)] == Folded(s.name)) found.push_back(i);
      if (found.empty())
        throw Failure(ExitStatus::Usage, "no parameter named '" + s.name + "': the plug-in " + Range(e) +
                                             "; fxhost info lists their names");
      // Names need not be unique, and folding case can make two equal, so a tie is refused rather
      // than settled by order; the message shows the first two indices.
      if (found.size() > 1)
        throw Failure(ExitStatus::Usage, "several parameters are named '" + s.name + "' (" + std::to_string(found[0]) +
                                             " and " + std::to_string(found[1]) + "); give the index instead");
      s.index = found[0];
    } else if (s.index >= e.numParams) {
      throw Failure(ExitStatus::Usage, "no parameter " + std::to_string(s.index) + ": the plug-in " + Range(e));
    }
    resolved.push_back(s);
  }
  return resolved;
}

// No program given passes. With 8 programs, 8 is refused and the message says 0 to 7.
void CheckProgram(const AEffect& effect, std::optional<int32_t> program) {
  if (!program || *program < effect.numPrograms) return;
  throw Failure(ExitStatus::Usage, "no program " + std::to_string(*program) + ": the plug-in " +
                                       (effect.numPrograms == 0 ? std::string("has no programs")
                                                                : "has programs 0 to " + std::to_string(effect.numPrograms - 1)));
}

void ApplySettings(LoadedEffect& effect, std::optional<int32_t> program, const std::vector<ParamSetting>& resolved) {
  AEffect* e = effect.effect();
  // Throws before the first dispatch, so a bad program leaves the effect untouched.
  CheckProgram(*e, program);
  // The program goes first because selecting one loads its own parameter values, which would
  // overwrite settings made earlier.
  if (program) {
    effect.Dispatch(effBeginSetProgram);
    effect.Dispatch(effSetProgram, 0, *program);
    effect.Dispatch(effEndSetProgram);
  }
  // The pointer needs no check: LoadedEffect refuses an effect that declares parameters without
  // setParameter, and without parameters nothing resolves. If an index occurs twice, the later
  // value is set last.
  for (const ParamSetting& s : resolved) e->setParameter(e, s.index, s.value);
}

}  // namespace fxhost
