// A plug-in that crashes inside fxhost's process must not take the render's promises with it:
// while a guard is armed, a fatal signal removes the temporary output, prints one line and
// exits with the plug-in status instead of dumping core.
#pragma once

#include <string>

namespace fxhost {

class CrashGuard {
 public:
  explicit CrashGuard(const std::string& pluginPath);
  ~CrashGuard();  // restores the default handling
  CrashGuard(const CrashGuard&) = delete;
  CrashGuard& operator=(const CrashGuard&) = delete;

  // The file to remove if the process dies; empty for none.
  void SetCleanupPath(const std::string& path);
};

}  // namespace fxhost
