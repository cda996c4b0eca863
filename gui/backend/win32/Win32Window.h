// The Win32 backend's own state: one native window (its handle, where it sits, the sink it
// feeds) and the bookkeeping of held buttons, pointer hiding and painting.
#pragma once

// The core's headers come first: the system headers define the key codes as macros.
#include "Platform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace gui::platform {

struct Window {
  HWND hwnd = nullptr;       // nullptr once the system destroyed it (the host's window went)
  bool popup = false;
  TRect bounds;              // in the parent's client coordinates, or on the screen for a popup
  WindowSink* sink = nullptr;
  bool visible = false;
  int pointerHidden = 0;     // hide calls not yet matched by a show
  TShiftState buttons = 0;   // buttons pressed in this window and not yet released
  TPoint pointer;            // where the latest mouse message put the pointer
  bool releasingCapture = false;  // the capture is given up by us, not taken away
  HDC paintDC = nullptr;     // the device context of the WM_PAINT being answered
  bool flushPosted = false;  // a request to paint after input is on its way
};

}  // namespace gui::platform
