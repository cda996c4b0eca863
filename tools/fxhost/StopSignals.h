// The signals that ask fxhost to stop (Ctrl-C, kill, a closed terminal or pipe, a resource
// limit) end it at once, wherever it is: inside a plug-in call that never returns, or blocked
// opening a FIFO that nobody writes. The handler removes the temporary output, says which
// signal stopped it and exits with 128 plus the signal number, as shells report it.
#pragma once

namespace fxhost {

// Installs the handlers; called at start and again after a plug-in is loaded, in case the
// plug-in put handlers of its own in their place.
void InstallStopHandlers();

}  // namespace fxhost
