// The headless backend: windows without a display. Presents copy the frame buffer into the
// window's own screen copy, pointer calls move an injected pointer, and tests inject input.
#include "backend/headless/Headless.h"

#include <algorithm>
#include <cstddef>

#include "Application.h"
#include "Platform.h"

namespace {

// Keeps windows as plain heap objects in one shared registry, which also holds the pointer's
// position, the held buttons and the count of pointer hides. Calls from the core change that state
// and copy presented pixels into a window's screen. Calls from a test aim the pointer, update the
// buttons, call the window's sink directly and then run Application::ProcessMessages. Input for a
// window that is not in the registry is dropped.
struct Registry {
  std::vector<gui::platform::Window*> windows;
  gui::platform::Window* pointerWindow = nullptr;
  TPoint pointer;
  TShiftState buttons = 0;
  int hidden = 0;
};

Registry& State() {
  static Registry registry;
  return registry;
}

// Discards the old contents: after a change of size the screen is all zeros until the next
// Present. A negative extent counts as 0 and gives an empty buffer.
void Resize(gui::platform::Window* w) {
  const TRect& b = w->bounds;
  const size_t n = static_cast<size_t>(std::max(0, b.Width())) * static_cast<size_t>(std::max(0, b.Height()));
  w->screen.assign(n, 0u);
}

TShiftState ButtonBit(TMouseButton b) {
  switch (b) {
    case mbLeft: return ssLeft;
    case mbRight: return ssRight;
    case mbMiddle: return ssMiddle;
  }
  return 0;
}

void Aim(gui::platform::Window* w, int x, int y) {
  State().pointerWindow = w;
  State().pointer = TPoint{x, y};
}

// Compares addresses only and never dereferences w, so it can be asked about a window that has
// been deleted.
bool Alive(gui::platform::Window* w) {
  const auto& ws = State().windows;
  return w && std::find(ws.begin(), ws.end(), w) != ws.end();
}

}  // namespace

namespace gui::platform {

static Window* Make(void* parent, bool popup, const TRect& bounds, WindowSink* sink) {
  auto* w = new Window;
  w->parent = parent;
  w->popup = popup;
  w->bounds = bounds;
  w->sink = sink;
  Resize(w);
  State().windows.push_back(w);
  return w;
}

Window* CreateChild(void* parentHandle, const TRect& bounds, WindowSink* sink) {
  return Make(parentHandle, false, bounds, sink);
}

Window* CreatePopup(const TRect& bounds, WindowSink* sink) {
  return Make(nullptr, true, bounds, sink);
}

void Destroy(Window* window) {
  auto& ws = State().windows;
  auto it = std::find(ws.begin(), ws.end(), window);
  if (it == ws.end()) return;
  ws.erase(it);
  if (State().pointerWindow == window) State().pointerWindow = nullptr;
  // Takes back the hides that this window never matched with a show; otherwise PointerHidden would
  // stay true after the window is gone.
  State().hidden -= window->pointerHidden;
  delete window;
}

void SetBounds(Window* window, const TRect& bounds) {
  if (!window) return;
  // A mere move keeps the shown pixels. A new width or height needs a fresh buffer, since rows are
  // laid out by the width.
  const bool resized = bounds.Width() != window->bounds.Width() ||
                       bounds.Height() != window->bounds.Height();
  window->bounds = bounds;
  if (resized) Resize(window);
}

void SetVisible(Window* window, bool visible) {
  if (window) window->visible = visible;
}

void* NativeHandle(Window* window) { return window; }

void Present(Window* window, const FrameView& frame, const TRect& area) {
  if (!window) return;
  const int w = window->bounds.Width();
  // Either side may be the smaller: a window 100 wide given a frame 120 wide copies columns 0 to
  // 99 at most.
  const TRect clip = area.Intersect(TRect{0, 0, std::min(w, frame.width),
                                          std::min(window->bounds.Height(), frame.height)});
  for (int y = clip.Top; y < clip.Bottom; ++y) {
    // Source rows advance by the frame's stride, destination rows by the window's width; the two
    // may differ.
    const uint32_t* src = frame.pixels + static_cast<ptrdiff_t>(y) * frame.stride;
    std::copy(src + clip.Left, src + clip.Right,
              window->screen.begin() + static_cast<ptrdiff_t>(y) * w + clip.Left);
  }
  ++window->presentCount;
  window->presentedPixels += static_cast<long>(clip.Width()) * clip.Height();
  window->lastPresented = clip;
}

void SetPointerVisible(Window* window, bool visible) {
  if (!window) return;
  const int step = visible ? -1 : 1;
  window->pointerHidden += step;
  State().hidden += step;
}

void WarpPointer(Window* window, TPoint client) {
  if (!window) return;
  // Moves the stored position without telling the sink, so no NativeMouseMove follows from a warp.
  Aim(window, client.X, client.Y);
}

void RequestKeyboardFocus(Window* window) {
  if (!window || !window->visible) return;
  // Clears the flag on the other windows in the same pass. The sinks are not told; FocusIn and
  // FocusOut do that.
  for (Window* w : State().windows) w->keyboardFocus = (w == window);
}

TRect ScreenRect() { return TRect{0, 0, 1920, 1080}; }

void PumpEvents() {}  // input is delivered as it is injected

}  // namespace gui::platform

namespace headless {

std::vector<Window*> Windows() { return State().windows; }

Window* ChildOf(void* parentHandle) {
  const auto& ws = State().windows;
  // Make appends, so searching from the back finds the newest match first.
  for (auto it = ws.rbegin(); it != ws.rend(); ++it)
    if (!(*it)->popup && (*it)->parent == parentHandle) return *it;
  return nullptr;
}

Window* LastPopup() {
  const auto& ws = State().windows;
  for (auto it = ws.rbegin(); it != ws.rend(); ++it)
    if ((*it)->popup) return *it;
  return nullptr;
}

TPoint PointerPos() { return State().pointer; }
bool PointerHidden() { return State().hidden > 0; }

// Runs last in each injection: the sink call or this one may destroy the window, so callers read
// nothing from it afterwards.
static void Settle() { Application::ProcessMessages(); }

void Press(Window* window, int x, int y, TMouseButton button, TShiftState shift) {
  if (!Alive(window)) return;
  Aim(window, x, y);
  // Set before the sink is called, so a press reports its own button as held. ReleaseAt clears the
  // bit first, so a left release after a lone left press no longer reports ssLeft.
  State().buttons |= ButtonBit(button);
  window->sink->NativeMouseDown(x, y, button, shift | State().buttons, (shift & ssDouble) != 0);
  Settle();
}

void MoveTo(Window* window, int x, int y, TShiftState shift) {
  if (!Alive(window)) return;
  Aim(window, x, y);
  window->sink->NativeMouseMove(x, y, shift | State().buttons);
  Settle();
}

void MoveBy(Window* window, int dx, int dy, TShiftState shift) {
  // The stored position belongs to the window last aimed at; for another window the move starts
  // from a default TPoint instead.
  const TPoint p = State().pointerWindow == window ? State().pointer : TPoint{};
  MoveTo(window, p.X + dx, p.Y + dy, shift);
}

void ReleaseAt(Window* window, int x, int y, TMouseButton button, TShiftState shift) {
  if (!Alive(window)) return;
  Aim(window, x, y);
  State().buttons &= ~ButtonBit(button);
  window->sink->NativeMouseUp(x, y, button, shift | State().buttons);
  Settle();
}

void Release(Window* window, TMouseButton button, TShiftState shift) {
  const TPoint p = State().pointerWindow == window ? State().pointer : TPoint{};
  ReleaseAt(window, p.X, p.Y, button, shift);
}

void Click(Window* window, int x, int y, TMouseButton button) {
  Press(window, x, y, button);
  // Checks the window again, so if the press destroyed it, no release is delivered.
  ReleaseAt(window, x, y, button);
}

void DoubleClick(Window* window, int x, int y) {
  Click(window, x, y);
  // ssDouble makes Press pass doubleClick as true, and it also stays in the shift state the sink
  // receives.
  Press(window, x, y, mbLeft, ssDouble);
  ReleaseAt(window, x, y);
}

void KeyDown(Window* window, Word key, TShiftState shift) {
  if (!Alive(window)) return;
  window->sink->NativeKeyDown(key, shift);
  Settle();
}

void FocusIn(Window* window) {
  if (!Alive(window)) return;
  window->keyboardFocus = true;
  window->sink->NativeFocusIn();
  Settle();
}

void FocusOut(Window* window) {
  if (!Alive(window)) return;
  window->keyboardFocus = false;
  window->sink->NativeFocusOut();
  Settle();
}

void RequestClose(Window* window) {
  if (!Alive(window)) return;
  window->sink->NativeCloseRequest();
  Settle();
}

TColor Pixel(const Window* window, int x, int y) {
  if (!window || x < 0 || y < 0 || x >= window->bounds.Width() || y >= window->bounds.Height())
    return 0;
  // Drops the alpha byte, so a presented 0xFF102030 reads as 0x102030.
  return window->screen[static_cast<size_t>(y) * static_cast<size_t>(window->bounds.Width()) +
                        static_cast<size_t>(x)] & 0xFFFFFFu;
}

}  // namespace headless
