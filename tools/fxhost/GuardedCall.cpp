// sigsetjmp before the call, siglongjmp from the handler. A crash on another thread is no
// answer to this question: it ends the process as any crash does.
#include "GuardedCall.h"

#include <pthread.h>
#include <setjmp.h>
#include <unistd.h>

#include <csignal>

#include "Failure.h"
#include "Leftover.h"

namespace fxhost {
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof kFatalSignals / sizeof kFatalSignals[0];

sigjmp_buf gJump;
pthread_t gAsker;

extern "C" void OnFatalInQuery(int) {
  if (pthread_equal(pthread_self(), gAsker)) siglongjmp(gJump, 1);
  RemoveLeftoverAndSay("a plug-in thread crashed");
  _exit(static_cast<int>(ExitStatus::Plugin));
}

}  // namespace

bool CallGuarded(const std::function<void()>& call) {
  struct sigaction guard {}, previous[kSignalCount];
  guard.sa_handler = OnFatalInQuery;
  sigemptyset(&guard.sa_mask);
  // The handler does not return; SA_NODEFER keeps the signal usable for the next question.
  guard.sa_flags = SA_NODEFER;
  gAsker = pthread_self();
  for (int i = 0; i < kSignalCount; ++i) sigaction(kFatalSignals[i], &guard, &previous[i]);
  volatile bool answered = false;
  if (sigsetjmp(gJump, 1) == 0) {
    call();
    answered = true;
  }
  for (int i = 0; i < kSignalCount; ++i) sigaction(kFatalSignals[i], &previous[i], nullptr);
  return answered;
}

}  // namespace fxhost
