// `info` and `params`: load the effect, optionally select a program and set parameters, and
// report.
#include "Commands.h"
#include "CrashGuard.h"
#include "EffectReport.h"
#include "HostCallback.h"
#include "HostContextScope.h"
#include "LoadedEffect.h"
#include "ParameterSettings.h"
#include "StopSignals.h"

namespace fxhost {
namespace {

// Runs a report on the first plug-in of the command line, once its program and parameters are
// applied. Both commands hand WithEffect a lambda that gathers and prints. The context is declared
// before the effect and so destroyed after it, which lets the callback still answer while the
// effect closes.
template <typename Report>
void WithEffect(const CommandLine& cmd, Report report) {
  const PluginChoice& choice = cmd.plugins[0];
  HostContext context;
  HostContextScope scope(&context);
  CrashGuard guard(choice.path);
  LoadedEffect effect(choice.path);
  guard.Rearm();
  InstallStopHandlers();
  ApplySettings(effect, choice.program, ResolveParameterSettings(effect, choice.params));
  report(effect);
}

}  // namespace

void RunInfo(const CommandLine& cmd, std::FILE* out) {
  WithEffect(cmd, [&](LoadedEffect& effect) {
    // Gathered completely before either format prints.
    const EffectSummary summary = Summarize(effect);
    if (cmd.json) PrintEffectJson(out, summary);
    else PrintEffectInfo(out, summary);
  });
}

void RunParams(const CommandLine& cmd, std::FILE* out) {
  WithEffect(cmd, [&](LoadedEffect& effect) { PrintParameters(out, ReadParameters(effect)); });
}

}  // namespace fxhost
