// One flag per thread, set by the editor requests only the user-interface thread makes.
#include "UiThread.h"

namespace {
thread_local bool isUiThread = false;
}

void MarkUiThread() { isUiThread = true; }
bool OnUiThread() { return isUiThread; }
