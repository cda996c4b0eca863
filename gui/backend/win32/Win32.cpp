// The Win32 backend: panels as child windows of the host's window and the about box as a
// borderless popup, of a window class registered against this library alone, drawn with
// SetDIBitsToDevice from the frame buffer and fed by the host's own message loop.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Application.h"
#include "Platform.h"
#include "backend/win32/Win32Window.h"

namespace {

using gui::platform::Window;

// Asks our window to paint what its input changed, from the host's message loop once the
// input is handled. A message of our own window class, so no other window ever sees it.
constexpr UINT kFlushMessage = WM_USER + 1;

// Everything our windows share. The class is registered with the first window and
// unregistered with the last, so a library without an open editor leaves nothing behind.
struct Backend {
  std::vector<Window*> windows;
  HINSTANCE module = nullptr;
  wchar_t className[32] = {};
  bool classRegistered = false;
  Window* dispatching = nullptr;  // the window whose press is being delivered
  Window* lastPressed = nullptr;  // the child window that saw the latest press
};

Backend& State() {
  static Backend backend;
  return backend;
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The module that holds this code: our own DLL, not the host's executable.
HINSTANCE OurModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(reinterpret_cast<uintptr_t>(&WindowProc)),
                     &module);
  return module;
}

// "fxWindow" and the module's address in hex: four of our libraries in one host, each
// loaded at an address of its own, never share a class.
void MakeClassName(Backend& b) {
  const wchar_t prefix[] = L"fxWindow";
  size_t n = 0;
  for (; prefix[n]; ++n) b.className[n] = prefix[n];
  const auto address = reinterpret_cast<uintptr_t>(b.module);
  for (int shift = static_cast<int>(sizeof address * 8) - 4; shift >= 0; shift -= 4)
    b.className[n++] = L"0123456789ABCDEF"[(address >> shift) & 0xFu];
  b.className[n] = 0;
}

bool RegisterOurClass() {
  Backend& b = State();
  if (b.classRegistered) return true;
  b.module = OurModule();
  if (!b.module) return false;
  MakeClassName(b);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &WindowProc;
  wc.hInstance = b.module;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // the standard arrow
  wc.hbrBackground = nullptr;  // the frame covers every pixel; no flash of a fill
  wc.lpszClassName = b.className;
  if (RegisterClassExW(&wc)) {
    b.classRegistered = true;
  } else if (GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
    // Left registered by us when a window of ours could not be destroyed (a close from
    // another thread): still ours, so usable.
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    b.classRegistered = GetClassInfoExW(b.module, b.className, &existing) &&
                        existing.lpfnWndProc == &WindowProc;
  }
  return b.classRegistered;
}

void UnregisterClassIfUnused() {
  Backend& b = State();
  if (!b.classRegistered || !b.windows.empty()) return;
  if (UnregisterClassW(b.className, b.module)) b.classRegistered = false;
}

bool Alive(const Window* window) {
  const auto& ws = State().windows;
  return window && std::find(ws.begin(), ws.end(), window) != ws.end();
}

// Our state of a window handle, or nullptr once either is gone. Looked up afresh after every
// call into the core, which may destroy the window it is handling.
Window* Lookup(HWND hwnd) {
  if (!IsWindow(hwnd)) return nullptr;
  auto* w = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  return w && w->hwnd == hwnd && Alive(w) ? w : nullptr;
}

int Extent(int size) { return std::max(1, size); }

Window* Make(HWND parent, bool popup, const TRect& bounds, gui::WindowSink* sink) {
  if (!sink || !RegisterOurClass()) return nullptr;
  Backend& b = State();
  auto* w = new Window;
  w->popup = popup;
  w->bounds = bounds;
  w->sink = sink;
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  DWORD exStyle = 0;
  if (popup) {
    style = WS_POPUP | WS_CLIPCHILDREN;
    // Without an owner window to stand on, the box keeps out of the taskbar by itself.
    if (!parent) exStyle = WS_EX_TOOLWINDOW;
  }
  b.windows.push_back(w);
  const HWND hwnd = CreateWindowExW(exStyle, b.className, popup ? L"About" : L"", style,
                                    bounds.Left, bounds.Top, Extent(bounds.Width()),
                                    Extent(bounds.Height()), parent, nullptr, b.module, w);
  if (!hwnd) {
    b.windows.erase(std::find(b.windows.begin(), b.windows.end(), w));
    delete w;
    UnregisterClassIfUnused();
    return nullptr;
  }
  return w;
}

// The panel that is opening a popup: the one whose press is being delivered, else the one
// pressed last; nullptr when no panel of ours is shown.
HWND OpeningPanel() {
  Backend& b = State();
  Window* opener = Alive(b.dispatching) && !b.dispatching->popup ? b.dispatching : b.lastPressed;
  return Alive(opener) ? opener->hwnd : nullptr;
}

// The system destroyed the window (with the host's window, or its owner): nothing of ours
// may stay behind in the host's thread.
void ForgetHandle(Window* w) {
  SetWindowLongPtrW(w->hwnd, GWLP_USERDATA, 0);
  if (w->pointerHidden > 0) ShowCursor(TRUE);
  w->pointerHidden = 0;
  w->buttons = 0;
  w->hwnd = nullptr;
}

TShiftState ButtonBit(TMouseButton b) {
  switch (b) {
    case mbLeft: return ssLeft;
    case mbRight: return ssRight;
    case mbMiddle: return ssMiddle;
  }
  return 0;
}

bool KeyHeld(int virtualKey) { return GetKeyState(virtualKey) < 0; }

// Mouse messages carry the modifier and button state after the event (the pressed button
// held on a press, the released one no longer held on a release); Alt is read apart.
TShiftState MouseModifiers(WPARAM wParam) {
  TShiftState shift = 0;
  if (wParam & MK_SHIFT) shift |= ssShift;
  if (wParam & MK_CONTROL) shift |= ssCtrl;
  if (wParam & MK_LBUTTON) shift |= ssLeft;
  if (wParam & MK_RBUTTON) shift |= ssRight;
  if (wParam & MK_MBUTTON) shift |= ssMiddle;
  if (KeyHeld(VK_MENU)) shift |= ssAlt;
  return shift;
}

TShiftState KeyModifiers() {
  TShiftState shift = 0;
  if (KeyHeld(VK_SHIFT)) shift |= ssShift;
  if (KeyHeld(VK_CONTROL)) shift |= ssCtrl;
  if (KeyHeld(VK_MENU)) shift |= ssAlt;
  if (KeyHeld(VK_LBUTTON)) shift |= ssLeft;
  if (KeyHeld(VK_RBUTTON)) shift |= ssRight;
  if (KeyHeld(VK_MBUTTON)) shift |= ssMiddle;
  return shift;
}

// Client coordinates, signed: while the pointer is captured they may lie left of or above
// the window.
TPoint PointOf(LPARAM lParam) {
  const auto bits = static_cast<uint32_t>(static_cast<uintptr_t>(lParam));
  return TPoint{static_cast<int16_t>(bits & 0xFFFFu), static_cast<int16_t>(bits >> 16)};
}

void RequestFlush(HWND hwnd) {
  Window* w = Lookup(hwnd);
  if (w && !w->flushPosted && PostMessageW(hwnd, kFlushMessage, 0, 0)) w->flushPosted = true;
}

void OnPress(HWND hwnd, Window* w, TMouseButton button, WPARAM wParam, LPARAM lParam,
             bool doubleClick) {
  const TPoint at = PointOf(lParam);
  w->pointer = at;
  // The window that saw the press sees the moves and the release, wherever the pointer goes.
  if (w->buttons == 0 && GetCapture() != hwnd) SetCapture(hwnd);
  w->buttons |= ButtonBit(button);
  Backend& b = State();
  if (!w->popup) b.lastPressed = w;
  b.dispatching = w;
  const TShiftState shift = MouseModifiers(wParam) | (doubleClick ? ssDouble : 0u);
  w->sink->NativeMouseDown(at.X, at.Y, button, shift, doubleClick);
  if (b.dispatching == w) b.dispatching = nullptr;
  RequestFlush(hwnd);
}

// Only a button pressed in this window is released in it: a press in the host's window that
// ends over ours was never ours.
void OnRelease(HWND hwnd, Window* w, TMouseButton button, WPARAM wParam, LPARAM lParam) {
  const TPoint at = PointOf(lParam);
  w->pointer = at;
  if (!(w->buttons & ButtonBit(button))) return;
  w->buttons &= ~ButtonBit(button);
  if (w->buttons == 0 && GetCapture() == hwnd) {
    w->releasingCapture = true;
    ReleaseCapture();
    w->releasingCapture = false;
  }
  w->sink->NativeMouseUp(at.X, at.Y, button, MouseModifiers(wParam));
  RequestFlush(hwnd);
}

// The capture was taken away while buttons were held (another window captured the mouse,
// the system cancelled the mode): the press ends here, so no drag stays open and no hidden
// pointer stays hidden waiting for a release that will never come.
void OnCaptureLost(HWND hwnd, Window* w) {
  if (w->releasingCapture || w->buttons == 0) return;
  for (TMouseButton button : {mbLeft, mbRight, mbMiddle}) {
    w = Lookup(hwnd);
    if (!w || !(w->buttons & ButtonBit(button))) continue;
    w->buttons &= ~ButtonBit(button);
    w->sink->NativeMouseUp(w->pointer.X, w->pointer.Y, button, KeyModifiers() & ~w->buttons);
  }
  RequestFlush(hwnd);
}

void OnPaint(HWND hwnd, Window* w) {
  PAINTSTRUCT ps{};
  HDC dc = BeginPaint(hwnd, &ps);
  const TRect area{ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom};
  if (dc && !area.IsEmpty()) {
    w->paintDC = dc;
    w->sink->NativeExpose(area);
    if ((w = Lookup(hwnd))) w->paintDC = nullptr;
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* w = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    w->hwnd = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w));
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  Window* w = Lookup(hwnd);
  if (!w || !w->sink) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_LBUTTONDOWN: OnPress(hwnd, w, mbLeft, wParam, lParam, false); return 0;
    case WM_RBUTTONDOWN: OnPress(hwnd, w, mbRight, wParam, lParam, false); return 0;
    case WM_MBUTTONDOWN: OnPress(hwnd, w, mbMiddle, wParam, lParam, false); return 0;
    // With CS_DBLCLKS the second press of a double click comes as its own message.
    case WM_LBUTTONDBLCLK: OnPress(hwnd, w, mbLeft, wParam, lParam, true); return 0;
    case WM_RBUTTONDBLCLK: OnPress(hwnd, w, mbRight, wParam, lParam, true); return 0;
    case WM_MBUTTONDBLCLK: OnPress(hwnd, w, mbMiddle, wParam, lParam, true); return 0;
    case WM_LBUTTONUP: OnRelease(hwnd, w, mbLeft, wParam, lParam); return 0;
    case WM_RBUTTONUP: OnRelease(hwnd, w, mbRight, wParam, lParam); return 0;
    case WM_MBUTTONUP: OnRelease(hwnd, w, mbMiddle, wParam, lParam); return 0;
    case WM_MOUSEMOVE: {
      const TPoint at = PointOf(lParam);
      w->pointer = at;
      w->sink->NativeMouseMove(at.X, at.Y, MouseModifiers(wParam));
      RequestFlush(hwnd);
      return 0;
    }
    case WM_CAPTURECHANGED: OnCaptureLost(hwnd, w); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Our key codes are the system's virtual keys.
      w->sink->NativeKeyDown(static_cast<Word>(wParam), KeyModifiers());
      RequestFlush(hwnd);
      // System keys (Alt combinations, F10) still reach the system: the host's menus and
      // Alt+F4 keep working while a panel has the focus.
      return message == WM_SYSKEYDOWN ? DefWindowProcW(hwnd, message, wParam, lParam) : 0;
    case WM_GETDLGCODE:
      // A host that shows the panel in a dialog leaves the arrow keys to the controls.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      w->sink->NativeFocusIn();
      RequestFlush(hwnd);
      return 0;
    case WM_KILLFOCUS:
      w->sink->NativeFocusOut();
      RequestFlush(hwnd);
      return 0;
    case WM_PAINT: OnPaint(hwnd, w); return 0;
    case WM_ERASEBKGND: return 1;  // the frame buffer covers everything
    case WM_CLOSE:
      // Never left to the system, which would destroy the window under the core.
      if (w->popup) {
        w->sink->NativeCloseRequest();
        RequestFlush(hwnd);
      }
      return 0;
    case kFlushMessage:
      w->flushPosted = false;
      // Paints what the input changed; may free forms and with them this very window.
      Application::ProcessMessages();
      return 0;
    case WM_NCDESTROY: ForgetHandle(w); break;
    default: break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

namespace gui::platform {

Window* CreateChild(void* parentHandle, const TRect& bounds, WindowSink* sink) {
  const auto parent = static_cast<HWND>(parentHandle);
  if (!parent || !IsWindow(parent)) return nullptr;
  return Make(parent, false, bounds, sink);
}

Window* CreatePopup(const TRect& bounds, WindowSink* sink) {
  // The about box belongs to the panel that opened it: owned by that panel's top-level host
  // window it stays above it and out of the taskbar.
  const HWND opener = OpeningPanel();
  return Make(opener ? GetAncestor(opener, GA_ROOT) : nullptr, true, bounds, sink);
}

void Destroy(Window* window) {
  if (!Alive(window)) return;
  Backend& b = State();
  b.windows.erase(std::find(b.windows.begin(), b.windows.end(), window));
  if (b.dispatching == window) b.dispatching = nullptr;
  if (b.lastPressed == window) b.lastPressed = nullptr;
  window->sink = nullptr;  // nothing more reaches the core, not even while it is destroyed
  if (const HWND hwnd = window->hwnd) {
    const int hidden = window->pointerHidden;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    window->hwnd = nullptr;
    DestroyWindow(hwnd);
    if (hidden > 0) ShowCursor(TRUE);
  }
  delete window;
  UnregisterClassIfUnused();
}

void SetBounds(Window* window, const TRect& bounds) {
  if (!Alive(window)) return;
  window->bounds = bounds;
  if (!window->hwnd) return;
  SetWindowPos(window->hwnd, nullptr, bounds.Left, bounds.Top, Extent(bounds.Width()),
               Extent(bounds.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetVisible(Window* window, bool visible) {
  if (!Alive(window) || window->visible == visible) return;
  window->visible = visible;
  if (!window->hwnd) return;
  // The panel never takes the activation from the host; the about box is activated like
  // any box a click opens.
  const int command = !visible ? SW_HIDE : window->popup ? SW_SHOW : SW_SHOWNA;
  ShowWindow(window->hwnd, command);
}

void* NativeHandle(Window* window) { return Alive(window) ? window->hwnd : nullptr; }

void Present(Window* window, const FrameView& frame, const TRect& area) {
  if (!Alive(window) || !window->hwnd || !frame.pixels) return;
  const TRect clip = area.Intersect(TRect{0, 0, std::min(window->bounds.Width(), frame.width),
                                          std::min(window->bounds.Height(), frame.height)});
  if (clip.IsEmpty()) return;
  // The rows of the area as a top-down DIB of their own, as wide as the frame's stride: its
  // 32-bit pixels are the frame's 0xAARRGGBB words as they are (the alpha byte is ignored).
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = frame.stride;
  info.bmiHeader.biHeight = -clip.Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const uint32_t* rows = frame.pixels + static_cast<ptrdiff_t>(clip.Top) * frame.stride;
  const HWND hwnd = window->hwnd;
  HDC dc = window->paintDC ? window->paintDC : GetDC(hwnd);
  if (!dc) return;
  SetDIBitsToDevice(dc, clip.Left, clip.Top, static_cast<DWORD>(clip.Width()),
                    static_cast<DWORD>(clip.Height()), clip.Left, 0, 0,
                    static_cast<UINT>(clip.Height()), rows, &info, DIB_RGB_COLORS);
  if (dc != window->paintDC) ReleaseDC(hwnd, dc);
}

void SetPointerVisible(Window* window, bool visible) {
  if (!Alive(window) || !window->hwnd) return;
  const int before = window->pointerHidden;
  // A show without a hide before it must not leave the next hide without effect, and the
  // system's display count moves only once each way, so the host's count is kept.
  window->pointerHidden = std::max(0, before + (visible ? -1 : 1));
  if ((before > 0) == (window->pointerHidden > 0)) return;
  ShowCursor(window->pointerHidden > 0 ? FALSE : TRUE);
}

void WarpPointer(Window* window, TPoint client) {
  if (!Alive(window) || !window->hwnd) return;
  POINT p{client.X, client.Y};
  if (ClientToScreen(window->hwnd, &p)) SetCursorPos(p.x, p.y);
}

void RequestKeyboardFocus(Window* window) {
  if (!Alive(window) || !window->hwnd || !window->visible) return;
  // Shown by us is not yet seen: the host's window may still be hidden.
  if (!IsWindowVisible(window->hwnd) || GetFocus() == window->hwnd) return;
  SetFocus(window->hwnd);
}

// The work area (the screen less the taskbar) of the monitor that shows the panel opening the
// popup, so the box comes up where the user clicked; the primary monitor's without a panel.
TRect ScreenRect() {
  RECT work{};
  bool found = false;
  if (const HWND panel = OpeningPanel()) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(MonitorFromWindow(panel, MONITOR_DEFAULTTOPRIMARY), &info)) {
      work = info.rcWork;
      found = true;
    }
  }
  if (!found) found = SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0) != 0;
  if (found && work.right > work.left && work.bottom > work.top)
    return TRect{work.left, work.top, work.right, work.bottom};
  return TRect{0, 0, 1920, 1080};
}

// The host's message loop hands our windows' messages to WindowProc; pumping here would take
// messages of the host's own windows off its thread's queue.
void PumpEvents() {}

}  // namespace gui::platform
