// Ctrl-C and termination during a render: noted by a signal handler and acted on between
// blocks, so the temporary output is removed and the plug-in closed properly.
#pragma once

namespace fxhost {

void InstallInterruptHandlers();
bool Interrupted();

}  // namespace fxhost
