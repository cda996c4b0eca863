// `info` and `params`: load the effect, optionally set parameters, and report.
#include "Commands.h"
#include "CrashGuard.h"
#include "EffectReport.h"
#include "HostCallback.h"
#include "HostContextScope.h"
#include "LoadedEffect.h"
#include "ParameterSettings.h"

namespace fxhost {

void RunInfo(const CommandLine& cmd, std::FILE* out) {
  HostContext context;
  HostContextScope scope(&context);
  CrashGuard guard(cmd.plugin);
  LoadedEffect effect(cmd.plugin);
  ApplyParameterSettings(effect, cmd.params);
  PrintEffectInfo(out, effect);
}

void RunParams(const CommandLine& cmd, std::FILE* out) {
  HostContext context;
  HostContextScope scope(&context);
  CrashGuard guard(cmd.plugin);
  LoadedEffect effect(cmd.plugin);
  ApplyParameterSettings(effect, cmd.params);
  PrintParameters(out, ReadParameters(effect));
}

}  // namespace fxhost
