// Why fxhost stops: an exit status for scripts and a one-line message for people.
#pragma once

#include <stdexcept>
#include <string>

namespace fxhost {

// Exit statuses, one per kind of trouble, so a batch script can tell them apart.
enum class ExitStatus : int {
  Success = 0,
  Internal = 1,      // out of memory or an unexpected error of fxhost itself
  Usage = 2,         // unknown command, missing argument or bad option value
  Input = 3,         // the input audio file is missing, unreadable or damaged
  Plugin = 4,        // the plug-in cannot be loaded or is not a usable VST 2 effect
  Channels = 5,      // the channel counts of file and plug-in do not fit together
  Output = 6,        // the output file cannot be written
  // a signal N that asks fxhost to stop ends it with 128 + N (130 for Ctrl-C)
};

class Failure : public std::runtime_error {
 public:
  Failure(ExitStatus status, const std::string& message) : std::runtime_error(message), status_(status) {}
  ExitStatus status() const { return status_; }

 private:
  ExitStatus status_;
};

}  // namespace fxhost
