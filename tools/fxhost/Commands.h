// The three commands of fxhost, each given its checked command line; they throw a Failure
// on any trouble and print their results to `out`.
#pragma once

#include <cstdio>

#include "CommandLine.h"

namespace fxhost {

void RunInfo(const CommandLine& cmd, std::FILE* out);
void RunParams(const CommandLine& cmd, std::FILE* out);
// `progressOut` receives the progress bar, drawn only when `progressIsTerminal`.
void RunRender(const CommandLine& cmd, std::FILE* progressOut, bool progressIsTerminal);

}  // namespace fxhost
