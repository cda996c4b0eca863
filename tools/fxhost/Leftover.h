// The one file a dying fxhost must not leave behind (the temporary output), and the line it
// says as it dies. Both are kept in fixed storage that a signal handler may read: the setters
// run with the stop and crash signals blocked, so a handler never sees half a path.
#pragma once

#include <signal.h>

#include <string>

namespace fxhost {

// The file to remove if the process dies now; empty for none.
void SetLeftover(const std::string& path);
// What a dying process adds to its last line: "no output written", "the output is incomplete".
void SetLeftoverNote(const std::string& note);

// Whether stderr holds an unfinished line (the progress bar), which a last line must not join.
void SetLineOpen(bool open);

// Async-signal-safe: removes the leftover and writes "fxhost: <what>; <note>\n" to stderr.
void RemoveLeftoverAndSay(const char* what);

}  // namespace fxhost

namespace fxhost {

// Holds the dying signals back for a few steps that must happen together (creating the
// temporary file and naming it as the leftover; renaming it and forgetting it).
class DyingSignalsBlocked {
 public:
  DyingSignalsBlocked();
  ~DyingSignalsBlocked();
  DyingSignalsBlocked(const DyingSignalsBlocked&) = delete;
  DyingSignalsBlocked& operator=(const DyingSignalsBlocked&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace fxhost
