// Printing the round and call when the process dies.
#include "CrashReport.h"

#include <csignal>
#include <initializer_list>
#include <cstring>

#include <unistd.h>

#if defined(__has_include)
#if __has_include(<sanitizer/common_interface_defs.h>) && \
    (defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__))
#include <sanitizer/common_interface_defs.h>
#define FX_FUZZ_SANITIZED 1
#endif
#endif

namespace crash_report {
namespace {

// Fixed storage, filled ahead of time, so that printing while the process dies needs no
// allocation.
char roundLine[512] = "";
char callLine[512] = "";

// Uses write directly because stdio must not be used in a signal handler. A short write continues
// with the rest, and an error gives up.
void Write(const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = write(STDERR_FILENO, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

void PrintBoth() {
  Write("\n*** host-call fuzz died in ");
  Write(roundLine);
  Write("\n*** during ");
  Write(callLine);
  Write("\n");
}

#if !defined(FX_FUZZ_SANITIZED)
void OnFatalSignal(int signal) {
  PrintBoth();
  // With the default action restored, the raised signal ends the process as it would have without
  // the handler, so the exit status still names it.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}
#endif

void Copy(char* to, size_t capacity, const char* from) {
  // strncpy adds no terminator when the text is too long, so the last byte is set by hand: a
  // 600-character line keeps its first 511.
  std::strncpy(to, from, capacity - 1);
  to[capacity - 1] = 0;
}

}  // namespace

void Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
#if defined(FX_FUZZ_SANITIZED)
  // The sanitizers own the fatal signals; their report is followed by ours.
  __sanitizer_set_death_callback(PrintBoth);
#else
  for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(signal, OnFatalSignal);
#endif
}

void SetRound(const char* line) { Copy(roundLine, sizeof roundLine, line); }
void SetCall(const char* line) { Copy(callLine, sizeof callLine, line); }
const char* Call() { return callLine; }

}  // namespace crash_report
