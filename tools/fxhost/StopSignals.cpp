// The stop handler. Only async-signal-safe calls: it may run in the middle of anything.
#include "StopSignals.h"

#include <signal.h>
#include <unistd.h>

#include "Leftover.h"

namespace fxhost {
namespace {

struct StopSignal {
  int number;
  const char* what;
};

constexpr StopSignal kStopSignals[] = {
    {SIGINT, "interrupted (SIGINT)"},           {SIGTERM, "terminated (SIGTERM)"},
    {SIGHUP, "hung up (SIGHUP)"},               {SIGQUIT, "quit (SIGQUIT)"},
    {SIGPIPE, "output pipe closed (SIGPIPE)"},  {SIGXCPU, "CPU time limit reached (SIGXCPU)"},
    {SIGXFSZ, "file size limit reached (SIGXFSZ)"},
};

extern "C" void OnStopSignal(int sig) {
  const char* what = "stopped by a signal";
  for (const StopSignal& s : kStopSignals)
    if (s.number == sig) what = s.what;
  RemoveLeftoverAndSay(what);
  _exit(128 + sig);
}

}  // namespace

void InstallStopHandlers() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigfillset(&action.sa_mask);  // one stop at a time: the handler never runs twice at once
  for (const StopSignal& s : kStopSignals) sigaction(s.number, &action, nullptr);
}

}  // namespace fxhost
