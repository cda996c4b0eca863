// A plug-in that crashes or ends the process inside fxhost must not take the render's promises
// with it. While a guard lives, a fatal signal removes the temporary output, prints one line
// and exits with the plug-in status instead of dumping core; and a plug-in that calls exit()
// (or quick_exit) is caught in the exit handlers, so that it ends with the plug-in status too,
// never with 0. Only _exit itself passes by unseen.
#pragma once

#include <string>

namespace fxhost {

class CrashGuard {
 public:
  explicit CrashGuard(const std::string& pluginPath);
  ~CrashGuard();  // restores the default handling
  CrashGuard(const CrashGuard&) = delete;
  CrashGuard& operator=(const CrashGuard&) = delete;

  // The plug-in the next calls go to, for the crash message.
  void SetPlugin(const std::string& pluginPath);

  // Handlers again, after a plug-in may have replaced them with its own.
  void Rearm();
};

}  // namespace fxhost
