// The X11 host of the shipped-panel tests.
#include "X11PluginHost.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#ifdef FX_TEST_HAS_XTEST
#include <X11/extensions/XTest.h>
#endif

namespace {
// Plays the host's side of a plug-in panel over its own X connection. The constructor connects,
// makes the effect, asks it for its editor size and maps a parent window of that size; OpenEditor
// then has the panel built inside that window. Clicks and drags reach the panel through the X
// server, and idle rounds give it time to react before a test counts windows or reads pixels. The
// editor calls and window queries need a constructor that ran to its end.
Display* AsDisplay(void* d) { return static_cast<Display*>(d); }
constexpr int kTop = 400;  // the host window's place on the screen
}  // namespace

// An early return leaves the members not yet set at null or 0, and the destructor tests for that
// before it releases anything.
X11PluginHost::X11PluginHost(const std::string& plugin) : plugin_(plugin) {
  if (!std::getenv("DISPLAY") || !plugin_.entry()) return;
  // A busy server refuses a connection for a moment now and then; a missing one never comes.
  Display* display = nullptr;
  for (int attempt = 0; attempt < 50 && !display; ++attempt) {
    // Cleared first, so that an old EAGAIN can't pass for this attempt's reason. Fifty attempts
    // with 10 ms pauses wait about half a second in all.
    errno = 0;
    display = XOpenDisplay(nullptr);
    if (!display && errno != EAGAIN && errno != ECONNRESET) break;
    if (!display) usleep(10000);
  }
  if (!display) return;
  display_ = display;
  effect_ = plugin_.entry()(MockHost::Callback);
  if (!effect_) return;
  ERect* rect = nullptr;
  if (Dispatch(effect_, effEditGetRect, 0, 0, &rect) != 1 || !rect) return;
  width_ = rect->right - rect->left;
  height_ = rect->bottom - rect->top;
  // Well below the screen's top edge, where a drag upwards would stop the pointer.
  parent_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, kTop, static_cast<unsigned>(width_),
                                static_cast<unsigned>(height_), 0, 0, 0);
  XMapWindow(display, parent_);
  XSync(display, False);
}

X11PluginHost::~X11PluginHost() {
  // The effect closes while its parent window still exists and its library is still loaded, since
  // plugin_ is destroyed after this body.
  if (effect_) Dispatch(effect_, effClose);
  if (display_) {
    if (parent_) XDestroyWindow(AsDisplay(display_), parent_);
    XCloseDisplay(AsDisplay(display_));
  }
}

intptr_t X11PluginHost::OpenEditor() {
  // The window id itself travels in the pointer argument; it is not the address of parent_.
  const intptr_t answer = Dispatch(effect_, effEditOpen, 0, 0, reinterpret_cast<void*>(parent_));
  Idle();
  return answer;
}

unsigned long X11PluginHost::GoneWindow() const {
  Display* d = AsDisplay(display_);
  const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(d, w);
  // Waits until the server has handled both requests, so the id is already dead when another
  // connection uses it.
  XSync(d, False);
  return w;
}

void X11PluginHost::CloseEditor() {
  Dispatch(effect_, effEditClose);
  Idle();
}

void X11PluginHost::Idle() {
  // Ten rounds with 5 ms pauses take at least 50 ms, and a panel that needs several idles to
  // answer gets them.
  for (int i = 0; i < 10; ++i) {
    XSync(AsDisplay(display_), False);
    Dispatch(effect_, effEditIdle);
    usleep(5000);
  }
}

unsigned X11PluginHost::ChildCount(unsigned long window) const {
  Window root, up, *children = nullptr;
  unsigned count = 0;
  // Lists direct children only, so windows nested inside the panel don't add to the count.
  XQueryTree(AsDisplay(display_), window, &root, &up, &children, &count);
  if (children) XFree(children);
  return count;
}

unsigned long X11PluginHost::FirstChild(unsigned long window) const {
  Window root, up, *children = nullptr, first = 0;
  unsigned count = 0;
  XQueryTree(AsDisplay(display_), window, &root, &up, &children, &count);
  // The list runs from the bottom of the stacking order up, so this is the lowest child; without
  // children the answer stays 0.
  if (count) first = children[0];
  if (children) XFree(children);
  return first;
}

unsigned X11PluginHost::PanelWindows() const { return ChildCount(parent_); }
// Counts whatever the root window holds, the host's own window included, so compare it with an
// earlier count.
unsigned X11PluginHost::TopLevelWindows() const { return ChildCount(DefaultRootWindow(AsDisplay(display_))); }

void X11PluginHost::Click(int x, int y, unsigned button) {
  const Window panel = FirstChild(parent_);
  for (int type : {ButtonPress, ButtonRelease}) {
    XEvent event{};
    event.xbutton.type = type;
    event.xbutton.display = AsDisplay(display_);
    event.xbutton.window = panel;
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.button = button;
    event.xbutton.same_screen = True;
    // Sent straight to the panel window with panel coordinates, so the real pointer stays where it
    // is.
    XSendEvent(AsDisplay(display_), panel, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
  }
  Idle();
}

bool X11PluginHost::DragUp(int x, int y, int pixelsUp, const std::vector<int>& stepMs, int idleMs) {
#ifdef FX_TEST_HAS_XTEST
  Display* d = AsDisplay(display_);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(d, &event, &error, &major, &minor) || stepMs.empty()) return false;
  Window child = 0;
  int rootX = 0, rootY = 0;
  // The test extension moves the pointer in screen coordinates: with the window at 0,400, the
  // point 10,20 becomes 10,420.
  XTranslateCoordinates(d, parent_, DefaultRootWindow(d), x, y, &rootX, &rootY, &child);
  XTestFakeMotionEvent(d, -1, rootX, rootY, CurrentTime);
  Idle();
  XTestFakeButtonEvent(d, 1, True, CurrentTime);
  XFlush(d);

  using Clock = std::chrono::steady_clock;
  const auto ms = [](int n) { return std::chrono::milliseconds(n); };
  auto nextStep = Clock::now() + ms(stepMs[0]);
  auto nextIdle = Clock::now() + ms(idleMs);
  static constexpr int kStepPattern[] = {1, 2, 3, 2};  // pixels per step, as a hand moves
  int moved = 0;
  for (size_t n = 0; moved < pixelsUp;) {
    const auto now = Clock::now();
    if (now >= nextStep) {
      // The last step is cut to what remains: 10 pixels go as 1, 2, 3, 2, 1, 1.
      const int step = std::min(kStepPattern[n % std::size(kStepPattern)], pixelsUp - moved);
      XTestFakeRelativeMotionEvent(d, 0, -step, CurrentTime);
      XFlush(d);
      moved += step;
      ++n;
      // Counts from the planned time and not from now, so a slow idle delays steps without
      // stretching the whole drag.
      nextStep += ms(stepMs[n % stepMs.size()]);
    }
    if (now >= nextIdle) {
      Dispatch(effect_, effEditIdle);
      nextIdle += ms(idleMs);
    }
    // Sleeps until the earlier of the two deadlines, which lets one thread keep both rhythms.
    std::this_thread::sleep_until(std::min(nextStep, nextIdle));
  }
  // The release comes at the hand's pace too, before the panel has caught up with the moves.
  std::this_thread::sleep_until(nextStep);
  XTestFakeButtonEvent(d, 1, False, CurrentTime);
  XFlush(d);
  Idle();
  return true;
#else
  (void)x, (void)y, (void)pixelsUp, (void)stepMs, (void)idleMs;
  return false;
#endif
}

uint32_t X11PluginHost::ShownPixel(int x, int y) const {
  // Reading the parent also takes in the panel drawn inside it. A failed read answers 0, the same
  // as black.
  XImage* image = XGetImage(AsDisplay(display_), parent_, x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
  XDestroyImage(image);
  return pixel;
}
