// Which thread is the host's user-interface thread: it marks itself whenever it makes an
// editor request, so a parameter change on any other thread only asks for a panel refresh.
#pragma once

void MarkUiThread();
bool OnUiThread();
