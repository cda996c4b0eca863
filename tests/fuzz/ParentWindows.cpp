// The fuzzing host's windows, under Xlib where the build has it.
#include "ParentWindows.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#if defined(FX_FUZZ_HAS_X11)
#include <X11/Xlib.h>
#endif

namespace {
// Ids far above any client's resource range on the server: they name no window.
constexpr unsigned long kNoSuchWindow = 0x7FE00000ul;
}  // namespace

#if defined(FX_FUZZ_HAS_X11)
namespace {
Display* AsDisplay(void* d) { return static_cast<Display*>(d); }
constexpr unsigned kWindowSide = 1024;  // larger than any panel
}  // namespace

// Without $DISPLAY, or when the connection fails, display_ stays null and all ids stay 0; the
// other methods test display_ before any Xlib call, so the object still works with no server.
ParentWindows::ParentWindows() {
  if (!std::getenv("DISPLAY")) return;
  Display* d = XOpenDisplay(nullptr);
  if (!d) return;
  display_ = d;
  // Xlib can only tell the current error handler by replacing it, so null installs the default for
  // a moment and the next line puts the old one back. HostErrorHandlerInPlace compares against
  // this pointer later.
  hostErrorHandler_ = reinterpret_cast<void*>(XSetErrorHandler(nullptr));
  XSetErrorHandler(reinterpret_cast<XErrorHandler>(hostErrorHandler_));
  const Window root = DefaultRootWindow(d);
  XSetWindowAttributes attributes{};
  // An InputOnly window must have depth 0 and border width 0. The value mask is 0 as well, so the
  // attributes are not read.
  inputOnly_ = XCreateWindow(d, root, 0, 0, 64, 64, 0, 0, InputOnly, CopyFromParent, 0, &attributes);
  // A pixmap's id is valid on the server but belongs to no window, so window requests that name it
  // fail.
  pixmap_ = XCreatePixmap(d, root, 16, 16, static_cast<unsigned>(DefaultDepth(d, DefaultScreen(d))));
  destroyed_ = XCreateSimpleWindow(d, root, 0, 0, 16, 16, 0, 0, 0);
  // destroyed_ keeps its id after this call: a number from this connection's own range that no
  // longer names anything.
  XDestroyWindow(d, destroyed_);
  // The plug-in has a connection of its own, and the server keeps no order between connections.
  // The sync ensures that the creations and the destruction are done before Pick hands out any of
  // these ids.
  XSync(d, False);
}

// destroyed_ is left out, as its window went in the constructor and a second request would raise
// an X error. real_ is 0 if it was never made or is already destroyed.
ParentWindows::~ParentWindows() {
  if (!display_) return;
  Display* d = AsDisplay(display_);
  if (real_) XDestroyWindow(d, real_);
  XDestroyWindow(d, inputOnly_);
  XFreePixmap(d, pixmap_);
  XCloseDisplay(d);
}

void* ParentWindows::Pick(FuzzRandom& rng) {
  unsigned long id = 0;
  // With a display, the values 5 to 7 all reach the default case, so a real window comes up in
  // three of eight picks. Without one only 0 and 1 can come, which keeps the cases that need a
  // server out of reach.
  switch (rng.Uniform(display_ ? 8 : 2)) {
    case 0:
      id = 0;
      break;
    case 1:
      // The low 21 bits of the base are clear, so the OR adds the random part without a carry: a
      // draw of 5 gives 0x7FE00005.
      id = kNoSuchWindow | rng.Uniform(0x1FFFFF);
      break;
    case 2:
      id = pixmap_;
      break;
    case 3:
      id = inputOnly_;
      break;
    case 4:
      id = destroyed_;
      break;
    default: {
      Display* d = AsDisplay(display_);
      // The real window is made on the first pick that needs it and then shared by later picks
      // until DestroyRealWindow sets real_ back to 0. It is sometimes left unmapped, so an editor
      // may also open in a parent that is not shown.
      if (!real_) {
        real_ = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, kWindowSide, kWindowSide, 0, 0, 0);
        if (rng.Chance(70)) XMapWindow(d, real_);
        XSync(d, False);
      }
      id = real_;
      break;
    }
  }
  return reinterpret_cast<void*>(static_cast<uintptr_t>(id));
}

// The server destroys a window's children with it, so a panel inside goes too, without the plug-in
// having asked for it. Clearing real_ keeps the destructor from destroying the id again.
void ParentWindows::DestroyRealWindow() {
  if (!display_ || !real_) return;
  XDestroyWindow(AsDisplay(display_), real_);
  XSync(AsDisplay(display_), False);
  real_ = 0;
}

void ParentWindows::Sync() {
  if (display_) XSync(AsDisplay(display_), False);
}

// The handler belongs to the whole process, not to a connection. It is read by the same set and
// put back as in the constructor; without a display none was recorded, so the answer is true.
bool ParentWindows::HostErrorHandlerInPlace() const {
  if (!display_) return true;
  const XErrorHandler current = XSetErrorHandler(nullptr);
  XSetErrorHandler(current);
  return reinterpret_cast<void*>(current) == hostErrorHandler_;
}

namespace {
// Gives the direct children only, not their descendants. Xlib allocates the list, so it is copied
// and then freed with XFree; a failed query or a childless window gives an empty vector.
std::vector<Window> Children(Display* d, Window window) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  std::vector<Window> found;
  if (XQueryTree(d, window, &root, &parent, &children, &count) && children) found.assign(children, children + count);
  if (children) XFree(children);
  return found;
}

unsigned ChildCount(Display* d, Window window) { return static_cast<unsigned>(Children(d, window).size()); }

// Mostly on a panel, sometimes far off any window.
int Coordinate(FuzzRandom& rng) {
  // Event coordinates travel as signed 16-bit numbers, so -32768 and 32767 are the ends of what
  // can arrive.
  return rng.Chance(90) ? rng.Between(-8, 700) : rng.Pick({-32768, -1000, 1000, 32767});
}
}  // namespace

void ParentWindows::SendInput(FuzzRandom& rng) {
  if (!display_) return;
  Display* d = AsDisplay(display_);
  // The targets are the panels inside the real window plus every other child of the root. Leaving
  // out the host's two windows in the loop below keeps the input on windows the host did not make.
  std::vector<Window> targets = real_ ? Children(d, real_) : std::vector<Window>{};
  for (Window w : Children(d, DefaultRootWindow(d)))
    if (w != real_ && w != inputOnly_) targets.push_back(w);
  if (targets.empty()) return;
  // One target serves the whole call, so a press, the motions after it and a release can form a
  // drag on the same window.
  const Window target = targets[rng.Uniform(targets.size())];
  // The mask of buttons held so far. X reports the state from before an event, so a first press of
  // button 1 carries 0, the motions after it carry Button1Mask, and its release still carries
  // Button1Mask.
  unsigned buttons = 0;
  for (int n = rng.Between(1, 12); n > 0; --n) {
    XEvent event{};
    long mask = 0;
    const int x = Coordinate(rng), y = Coordinate(rng);
    switch (rng.Uniform(8)) {
      case 0:
      case 1: {
        const auto button = static_cast<unsigned>(rng.Chance(70) ? 1 : rng.Between(2, 5));
        const bool press = rng.Chance(50);
        event.xbutton = {press ? ButtonPress : ButtonRelease, 0, True, d, target, DefaultRootWindow(d), 0,
                         CurrentTime, x, y, x, y, buttons, button, True};
        mask = press ? ButtonPressMask : ButtonReleaseMask;
        // The masks of buttons 1 to 5 are consecutive bits: button 3 shifts Button1Mask, 0x100, by
        // 2 to 0x400, which is Button3Mask. Releasing a button that is not held changes nothing.
        buttons = press ? buttons | (Button1Mask << (button - 1)) : buttons & ~(Button1Mask << (button - 1));
        break;
      }
      case 2:
      case 3:
      case 4:
        event.xmotion = {MotionNotify, 0, True, d, target, DefaultRootWindow(d), 0, CurrentTime, x, y, x, y,
                         buttons, NotifyNormal, True};
        mask = PointerMotionMask | ButtonMotionMask;
        break;
      case 5:
        // Key codes in X run from 8 to 255. The state is 0, so no modifier or button is reported
        // as held.
        event.xkey = {rng.Chance(50) ? KeyPress : KeyRelease, 0, True, d, target, DefaultRootWindow(d), 0,
                      CurrentTime, x, y, x, y, 0, static_cast<unsigned>(rng.Between(8, 255)), True};
        mask = KeyPressMask | KeyReleaseMask;
        break;
      case 6:
        event.xcrossing = {rng.Chance(50) ? EnterNotify : LeaveNotify, 0, True, d, target, DefaultRootWindow(d), 0,
                           CurrentTime, x, y, x, y, NotifyNormal, NotifyAncestor, True, False, buttons};
        mask = EnterWindowMask | LeaveWindowMask;
        break;
      default:
        // The last 0 is the count of exposures still to follow, so a client that waits for the end
        // of a series repaints on this one. Width and height may be 0.
        event.xexpose = {Expose, 0, True, d, target, x, y, rng.Between(0, 800), rng.Between(0, 800), 0};
        mask = ExposureMask;
        break;
    }
    // With propagation on, an event whose mask no client selected on the target moves up to an
    // ancestor where one did.
    XSendEvent(d, target, True, mask, &event);
  }
  XSync(d, False);
}

unsigned ParentWindows::OtherTopLevelWindows() const {
  if (!display_) return 0;
  Display* d = AsDisplay(display_);
  // The pixmap is no window and destroyed_ is gone, so neither is among the root's children. With
  // five children and a real window, the answer is 3.
  const unsigned ours = 1 + (real_ ? 1 : 0);  // the input-only window and the real one
  return ChildCount(d, DefaultRootWindow(d)) - ours;
}

bool ParentWindows::NoPluginWindowsLeft(unsigned topLevelsBefore) const {
  if (!display_) return true;
  constexpr int kAttempts = 100;
  // Polls up to 100 times with 2 ms between, so a failure takes at least 200 ms while success
  // returns at once. The test is "no more than before", as unrelated windows may close meanwhile.
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    XSync(AsDisplay(display_), False);
    if ((!real_ || ChildCount(AsDisplay(display_), real_) == 0) && OtherTopLevelWindows() <= topLevelsBefore)
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}
#else
ParentWindows::ParentWindows() = default;
ParentWindows::~ParentWindows() = default;
void* ParentWindows::Pick(FuzzRandom& rng) {
  // Only the two kinds that need no server are left here: null and an id that names nothing.
  const unsigned long id = rng.Chance(50) ? 0 : kNoSuchWindow | rng.Uniform(0x1FFFFF);
  return reinterpret_cast<void*>(static_cast<uintptr_t>(id));
}
void ParentWindows::DestroyRealWindow() {}
void ParentWindows::Sync() {}
void ParentWindows::SendInput(FuzzRandom&) {}
bool ParentWindows::HostErrorHandlerInPlace() const { return true; }
unsigned ParentWindows::OtherTopLevelWindows() const { return 0; }
bool ParentWindows::NoPluginWindowsLeft(unsigned) const { return true; }
#endif

DisplayVariable::DisplayVariable(Kind kind) {
  // changed_ stays false here, so the destructor leaves the environment alone.
  if (kind == Kind::AsItIs) return;
  if (const char* value = std::getenv("DISPLAY")) {
    had_ = true;
    // The text is copied because changing the variable may invalidate the pointer from getenv.
    // saved_ starts zeroed and its last byte is never written, so it stays terminated.
    std::strncpy(saved_, value, sizeof saved_ - 1);
  }
  changed_ = true;
  if (kind == Kind::Unset)
    unsetenv("DISPLAY");
  else
    setenv("DISPLAY", ":987", 1);
}

DisplayVariable::~DisplayVariable() {
  if (!changed_) return;
  // had_ tells a variable that was set, even to an empty text, from one that was absent, which
  // must be removed again.
  if (had_)
    setenv("DISPLAY", saved_, 1);
  else
    unsetenv("DISPLAY");
}
