// The seam between the portable core and a window backend: everything a backend
// (gui/backend/<name>/, one per build) provides, and the sink through which it hands input
// and window notices back to the core. Internal to the layer: panels never include it.
//
// Rules every backend keeps, since a plug-in lives inside the host's process:
// - All calls come on the host's user-interface thread; nothing here is thread-safe.
// - No process-wide side effects: no global error handlers left installed, no thread
//   initialisation of the windowing library, no change of DPI awareness, and only our own
//   windows are ever pumped. Names registered with the system are unique to each library.
// - Windows are created directly as children of the host's window, never reparented, and
//   keyboard focus is never taken on a window that is not mapped yet.
#pragma once

#include <cstdint>

#include "GuiTypes.h"

namespace gui {

// What a backend delivers to the core for one of its windows. Coordinates are in pixels of
// the window's client area; while a button is held they may lie outside it (the pointer is
// captured by the window that saw the press). Everything is called from PumpEvents.
class WindowSink {
 public:
  // A press of a button. doubleClick marks the second press of a double click: the same
  // button pressed again within the platform's double-click time and distance of the first
  // press (backends whose system does not detect it use gui::DoubleClickTracker).
  virtual void NativeMouseDown(int x, int y, TMouseButton button, TShiftState shift,
                               bool doubleClick) = 0;
  virtual void NativeMouseMove(int x, int y, TShiftState shift) = 0;
  virtual void NativeMouseUp(int x, int y, TMouseButton button, TShiftState shift) = 0;
  // A key pressed (auto-repeat included) while the window has the keyboard focus, as a
  // virtual-key code (VK_UP, ...).
  virtual void NativeKeyDown(Word key, TShiftState shift) = 0;
  virtual void NativeFocusIn() = 0;
  virtual void NativeFocusOut() = 0;
  // Part of the window has to be shown again (it was uncovered): the core answers with
  // Present of that area from its frame buffer, without painting anything anew.
  virtual void NativeExpose(const TRect& area) = 0;
  // The window system asks a top-level window to close (a popup's close button or key).
  virtual void NativeCloseRequest() = 0;

 protected:
  ~WindowSink() = default;
};

// A form's frame buffer: 32 bits a pixel, 0xAARRGGBB in native byte order with the alpha
// byte always 0xFF; row y starts at pixels + y * stride (stride counted in pixels).
struct FrameView {
  const uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

namespace platform {

// A backend's own state for one native window; only the backend looks inside.
struct Window;

// A child window of the host's window (an X11 Window id or an HWND, passed as void*), at
// bounds given in the parent's client coordinates; created hidden. Returns nullptr when no
// window can be made (no display, a bad parent): the core then keeps drawing into its frame
// buffer and nothing is shown.
Window* CreateChild(void* parentHandle, const TRect& bounds, WindowSink* sink);
// A top-level borderless window at bounds given in screen coordinates (the about box); created
// hidden. It is modal to the panel only as a state kept by the core: showing it never runs an
// event loop of its own, and the host's thread returns at once.
Window* CreatePopup(const TRect& bounds, WindowSink* sink);
// Destroys the window; the sink receives nothing more from it. nullptr is ignored.
void Destroy(Window* window);

void SetBounds(Window* window, const TRect& bounds);
void SetVisible(Window* window, bool visible);
// The system's handle of the window (for the host: the X11 Window id or the HWND).
void* NativeHandle(Window* window);
// Shows the area (client coordinates, already clipped to the frame) of the frame buffer in
// the window. The core calls it after painting and for every NativeExpose.
void Present(Window* window, const FrameView& frame, const TRect& area);

// Hides or shows the pointer while it is over the window (calls come in pairs).
void SetPointerVisible(Window* window, bool visible);
// Moves the pointer to a point in the window's client coordinates. A backend may deliver a
// move to that point afterwards, as the system does; the core ignores what it has to.
void WarpPointer(Window* window, TPoint client);
// Asks for the keyboard focus for a shown window (a control that takes the focus on a press).
void RequestKeyboardFocus(Window* window);

// The screen's rectangle, for centring a popup; a backend without a screen answers 1920 x 1080.
TRect ScreenRect();
// Delivers the pending events of our own windows to their sinks and returns without waiting.
// The core calls it from the host's editor idle (Application::ProcessMessages).
void PumpEvents();

}  // namespace platform
}  // namespace gui
