// The fatal-signal handler. It runs in a broken process, so it only uses async-signal-safe
// calls (unlink, write, _exit) on text prepared beforehand.
#include "CrashGuard.h"

#include <unistd.h>

#include <csignal>
#include <cstring>

#include "Failure.h"

namespace fxhost {
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr size_t kTextMax = 4096;

char gCleanupPath[kTextMax];
char gMessage[kTextMax];
size_t gMessageLength = 0;

// Sanitizer builds keep the sanitizers' own reports, which say more than this handler can.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kArm = false;
#else
constexpr bool kArm = true;
#endif

extern "C" void OnFatalSignal(int) {
  if (gCleanupPath[0]) unlink(gCleanupPath);
  ssize_t ignored = write(STDERR_FILENO, gMessage, gMessageLength);
  (void)ignored;
  _exit(static_cast<int>(ExitStatus::Plugin));
}

void CopyBounded(char* to, const std::string& from) {
  const size_t n = from.size() < kTextMax - 1 ? from.size() : kTextMax - 1;
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

}  // namespace

CrashGuard::CrashGuard(const std::string& pluginPath) {
  CopyBounded(gMessage, "fxhost: plug-in '" + pluginPath + "' crashed; no output written\n");
  gMessageLength = std::strlen(gMessage);
  gCleanupPath[0] = '\0';
  if (!kArm) return;
  for (int sig : kFatalSignals) std::signal(sig, OnFatalSignal);
}

CrashGuard::~CrashGuard() {
  if (kArm)
    for (int sig : kFatalSignals) std::signal(sig, SIG_DFL);
  gCleanupPath[0] = '\0';
}

void CrashGuard::SetCleanupPath(const std::string& path) { CopyBounded(gCleanupPath, path); }

}  // namespace fxhost
