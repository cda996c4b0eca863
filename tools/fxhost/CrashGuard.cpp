// The fatal-signal and exit handlers. They run in a broken or ending process, so they only use
// async-signal-safe calls on text prepared beforehand.
#include "CrashGuard.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "Failure.h"
#include "Leftover.h"

namespace fxhost {
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kTextMax = 4096;

char gCrashed[kTextMax];
char gEnded[kTextMax];
volatile std::sig_atomic_t gGuarding = 0;

// Sanitizer builds keep the sanitizers' own reports, which say more than this handler can.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kArm = false;
#else
constexpr bool kArm = true;
#endif

extern "C" void OnFatalSignal(int) {
  RemoveLeftoverAndSay(gCrashed);
  _exit(static_cast<int>(ExitStatus::Plugin));
}

// fxhost itself never calls exit(): main returns, after every guard has gone. An exit handler
// that runs while a guard lives was started by the plug-in.
extern "C" void OnExit() {
  if (!gGuarding) return;
  RemoveLeftoverAndSay(gEnded);
  _exit(static_cast<int>(ExitStatus::Plugin));
}

void CopyBounded(char* to, const std::string& from) {
  const size_t n = from.size() < kTextMax - 1 ? from.size() : kTextMax - 1;
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

}  // namespace

CrashGuard::CrashGuard(const std::string& pluginPath) {
  SetPlugin(pluginPath);
  static const bool registered = std::atexit(OnExit) == 0 && std::at_quick_exit(OnExit) == 0;
  (void)registered;
  gGuarding = 1;
  Rearm();
}

CrashGuard::~CrashGuard() {
  gGuarding = 0;
  if (kArm)
    for (int sig : kFatalSignals) std::signal(sig, SIG_DFL);
}

void CrashGuard::SetPlugin(const std::string& pluginPath) {
  DyingSignalsBlocked blocked;
  CopyBounded(gCrashed, "plug-in '" + pluginPath + "' crashed");
  CopyBounded(gEnded, "plug-in '" + pluginPath + "' ended the process");
}

void CrashGuard::Rearm() {
  if (!kArm) return;
  for (int sig : kFatalSignals) std::signal(sig, OnFatalSignal);
}

}  // namespace fxhost
