// fxhost: renders audio files through VST 2 effects and shows what an effect declares.
// Every failure ends in one line on standard error and an exit status that names its kind.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Commands.h"
#include "Failure.h"
#include "StopSignals.h"

namespace {

int Report(fxhost::ExitStatus status, const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "fxhost: %s\n", message.c_str());
  return static_cast<int>(status);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace fxhost;
  // Before anything can block: an input FIFO that nobody writes, a plug-in that hangs.
  InstallStopHandlers();
  try {
    const CommandLine cmd = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (cmd.kind) {
      case CommandKind::Help:
        std::fputs(UsageText().c_str(), stdout);
        break;
      case CommandKind::Version:
        std::puts("fxhost " FXHOST_VERSION);
        break;
      case CommandKind::Info:
        RunInfo(cmd, stdout);
        break;
      case CommandKind::Params:
        RunParams(cmd, stdout);
        break;
      case CommandKind::Render:
        RunRender(cmd, stderr, isatty(STDERR_FILENO) == 1);
        break;
    }
  } catch (const Failure& failure) {
    return Report(failure.status(), failure.what());
  } catch (const std::bad_alloc&) {
    return Report(ExitStatus::Internal, "out of memory");
  } catch (const std::exception& e) {
    return Report(ExitStatus::Internal, std::string("internal error: ") + e.what());
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    return Report(ExitStatus::Output, "cannot write to standard output");
  return 0;
}
