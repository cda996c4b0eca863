// A question to a plug-in that may crash it (the editor size asked without a display, say):
// asked with a jump back out of the fatal signal, so that one answer never takes down the
// rest of a report. Only for queries whose failure fxhost can report as "unknown".
#pragma once

#include <functional>

namespace fxhost {

// Runs `call`; false when it died of a fatal signal on this thread.
bool CallGuarded(const std::function<void()>& call);

}  // namespace fxhost
