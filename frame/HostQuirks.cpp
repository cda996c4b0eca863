// The hosts known to fail on parts of the interface, and how a plug-in recognises them.
#include "HostQuirks.h"

#ifdef __linux__
#include <unistd.h>
#endif

bool HostFailsOnEditBrackets(std::string_view product, std::string_view executable) {
  if (product != "Ardour") return false;
  const size_t slash = executable.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? executable : executable.substr(slash + 1);
  // Its programs carry the version in their names: ardour-7.3.0 and the like.
  return name.substr(0, 9) == "ardour-7.";
}

std::string RunningExecutable() {
#ifdef __linux__
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n > 0) return std::string(path, static_cast<size_t>(n));
#endif
  return {};
}
