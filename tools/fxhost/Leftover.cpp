// Fixed buffers for the leftover path and note, updated with the dying signals blocked.
#include "Leftover.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace fxhost {
namespace {

// Holds a path to delete and a closing note in static arrays, filled ahead of time by the setters.
// RemoveLeftoverAndSay can then run from a signal handler, using unlink and write without
// allocating.
constexpr size_t kTextMax = 4096;
char gPath[kTextMax];
char gNote[256];
volatile sig_atomic_t gLineOpen = 0;

constexpr int kDyingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGXCPU, SIGXFSZ,
                                 SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// Blocking the signals keeps a handler on this thread from seeing half-copied text. Longer text is
// cut: 300 characters into gNote keep 255.
void CopyBounded(char* to, size_t capacity, const std::string& from) {
  DyingSignalsBlocked blocked;
  const size_t n = from.size() < capacity - 1 ? from.size() : capacity - 1;
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

void Say(const char* text) {
  ssize_t ignored = write(STDERR_FILENO, text, std::strlen(text));
  (void)ignored;
}

}  // namespace

DyingSignalsBlocked::DyingSignalsBlocked() {
  sigset_t dying;
  sigemptyset(&dying);
  for (int sig : kDyingSignals) sigaddset(&dying, sig);
  pthread_sigmask(SIG_BLOCK, &dying, &previous_);
}

// Restores the earlier mask, so signals the caller had blocked stay blocked.
DyingSignalsBlocked::~DyingSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

void SetLeftover(const std::string& path) { CopyBounded(gPath, sizeof gPath, path); }

void SetLeftoverNote(const std::string& note) { CopyBounded(gNote, sizeof gNote, note); }

void SetLineOpen(bool open) { gLineOpen = open ? 1 : 0; }

void RemoveLeftoverAndSay(const char* what) {
  if (gPath[0]) unlink(gPath);
  if (gLineOpen) Say("\n");
  Say("fxhost: ");
  Say(what);
  if (gNote[0]) {
    Say("; ");
    Say(gNote);
  }
  Say("\n");
}

}  // namespace fxhost
