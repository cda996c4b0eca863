// The life of the backend's windows inside a host: a bad parent, a host that destroys its
// window first, the about box popup, and nothing left behind once every window is gone.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

#include "X11HostFixture.h"

namespace {

using namespace gui::platform;

// The host's own process-wide error handler: errors of the host's connection are expected
// here (the test probes dead ids); an error of any other connection means one of the
// backend's escaped its trap, where a real host's handler might end the process.
Display* hostDisplay = nullptr;
int escapedErrors = 0;
int HostErrorHandler(Display* display, XErrorEvent*) {
  if (display != hostDisplay) ++escapedErrors;
  return 0;
}

class WindowLife : public X11Host {
 protected:
  void SetUp() override {
    X11Host::SetUp();
    if (IsSkipped()) return;
    hostDisplay = host;
    escapedErrors = 0;
    previousHandler = XSetErrorHandler(&HostErrorHandler);
  }
  void TearDown() override {
    X11Host::TearDown();
    if (!host) return;
    EXPECT_EQ(XSetErrorHandler(previousHandler), &HostErrorHandler)
        << "the backend left another error handler installed";
    EXPECT_EQ(escapedErrors, 0);
  }
  bool Exists(::Window id) {
    XWindowAttributes a{};
    const Status ok = XGetWindowAttributes(host, id, &a);
    XSync(host, False);
    return ok != 0;
  }
  std::vector<::Window> ChildrenOf(::Window id) {
    ::Window r = 0, p = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<::Window> out;
    if (XQueryTree(host, id, &r, &p, &children, &count)) out.assign(children, children + count);
    if (children) XFree(children);
    return out;
  }
  ::Window ParentOf(::Window id) {
    ::Window r = 0, p = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(host, id, &r, &p, &children, &count);
    if (children) XFree(children);
    return p;
  }
  XErrorHandler previousHandler = nullptr;
};

// A parent that does not exist gives no window and costs the host nothing: no error reaches
// its handler, and no connection stays open.
TEST_F(WindowLife, BadParentGivesNoWindow) {
  const ::Window gone = XCreateSimpleWindow(host, root, 0, 0, 10, 10, 0, 0, 0);
  XDestroyWindow(host, gone);
  XSync(host, False);
  RecordingSink sink;
  EXPECT_EQ(Child(gone, TRect::FromSize(0, 0, 10, 10), &sink), nullptr);
  EXPECT_EQ(CreateChild(nullptr, TRect::FromSize(0, 0, 10, 10), &sink), nullptr);
  EXPECT_EQ(gui::x11::Connection(), nullptr);

  // The process lives on, and a good parent still works.
  const ::Window parent = MakeParent(50, 50);
  EXPECT_NE(Child(parent, TRect::FromSize(0, 0, 10, 10), &sink), nullptr);
}

// Hosts differ: some destroy their window, and ours with it, before they close the editor.
// Every later call then fails at the server, and none of it may reach the host.
TEST_F(WindowLife, HostDestroysItsWindowFirst) {
  const ::Window parent = MakeParent(120, 80);
  RecordingSink sink;
  BackendWindow* w = Child(parent, TRect::FromSize(0, 0, 64, 48), &sink);
  ASSERT_NE(w, nullptr);
  SetVisible(w, true);
  XDestroyWindow(host, parent);
  parents.clear();
  XSync(host, False);

  const std::vector<uint32_t> pixels(64 * 48, 0xFF102030u);
  Present(w, gui::FrameView{pixels.data(), 64, 48, 64}, TRect{0, 0, 64, 48});
  SetBounds(w, TRect::FromSize(1, 1, 70, 50));
  SetPointerVisible(w, false);
  WarpPointer(w, TPoint{3, 3});
  RequestKeyboardFocus(w);
  SetVisible(w, false);
  gui::x11::RoundTrip();
  PumpEvents();
  Destroy(w);
  Forget(w);
  EXPECT_EQ(gui::x11::Connection(), nullptr);
}

// Opens an about box from the press it receives, as a panel's hot corner does.
class OpeningSink : public RecordingSink {
 public:
  void NativeMouseDown(int x, int y, TMouseButton button, TShiftState shift,
                       bool doubleClick) override {
    RecordingSink::NativeMouseDown(x, y, button, shift, doubleClick);
    popup = CreatePopup(TRect::FromSize(700, 420, 340, 340), &popupSink);
  }
  RecordingSink popupSink;
  BackendWindow* popup = nullptr;
};

// The about box: a top-level window where the bounds say, without decorations, kept above
// the host window it was opened from, and the window manager's close becomes a request.
TEST_F(WindowLife, PopupIsABorderlessTopLevelThatAsksToClose) {
  const ::Window parent = MakeParent(120, 80);
  OpeningSink sink;
  BackendWindow* w = Child(parent, TRect::FromSize(0, 0, 64, 48), &sink);
  ASSERT_NE(w, nullptr);
  SetVisible(w, true);
  WaitViewable(IdOf(w));
  SendButton(IdOf(w), ButtonPress, 3, 10, 40, 0, 1000);
  Settle();
  ASSERT_NE(sink.popup, nullptr);
  made.push_back(sink.popup);
  const ::Window popup = IdOf(sink.popup);
  SetVisible(sink.popup, true);
  WaitViewable(popup);

  EXPECT_EQ(ParentOf(popup), root);
  ::Window r = 0, transientFor = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  XGetGeometry(host, popup, &r, &x, &y, &width, &height, &border, &depth);
  EXPECT_EQ(TRect::FromSize(x, y, static_cast<int>(width), static_cast<int>(height)),
            TRect::FromSize(700, 420, 340, 340));
  EXPECT_TRUE(XGetTransientForHint(host, popup, &transientFor));
  EXPECT_EQ(transientFor, parent);

  const Atom motif = XInternAtom(host, "_MOTIF_WM_HINTS", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ASSERT_EQ(XGetWindowProperty(host, popup, motif, 0, 5, False, motif, &type, &format, &count,
                               &after, &data),
            Success);
  ASSERT_EQ(count, 5u);
  const long* hints = reinterpret_cast<const long*>(data);
  EXPECT_TRUE(hints[0] & 2) << "decorations are given";
  EXPECT_EQ(hints[2], 0) << "and there are none";
  XFree(data);

  const Atom protocols = XInternAtom(host, "WM_PROTOCOLS", False);
  const Atom deleteWindow = XInternAtom(host, "WM_DELETE_WINDOW", False);
  Atom* list = nullptr;
  int n = 0;
  ASSERT_TRUE(XGetWMProtocols(host, popup, &list, &n));
  EXPECT_NE(std::find(list, list + n, deleteWindow), list + n);
  XFree(list);

  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = popup;
  ev.xclient.message_type = protocols;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(deleteWindow);
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(host, popup, False, NoEventMask, &ev);
  Settle();
  EXPECT_EQ(sink.popupSink.Of(Delivered::kClose).size(), 1u);
}

// Asks for the screen, to centre a popup on, from the press it receives.
class ScreenAskingSink : public RecordingSink {
 public:
  void NativeMouseDown(int x, int y, TMouseButton button, TShiftState shift,
                       bool doubleClick) override {
    RecordingSink::NativeMouseDown(x, y, button, shift, doubleClick);
    screen = ScreenRect();
  }
  TRect screen;
};

// The screen a popup is centred on is the monitor of the panel it opens from: on one
// monitor the whole root, on several the one that holds the panel.
TEST_F(WindowLife, ScreenIsTheMonitorOfTheOpeningPanel) {
  const ::Window parent = MakeParent(120, 80);
  // At the right edge of the root: on the last monitor where there are several.
  const int rootWidth = DisplayWidth(host, DefaultScreen(host));
  const TPoint panelCentre{rootWidth - 120 + 32, kParentY + 24};
  XMoveWindow(host, parent, rootWidth - 120, kParentY);
  ScreenAskingSink sink;
  BackendWindow* w = Child(parent, TRect::FromSize(0, 0, 64, 48), &sink);
  ASSERT_NE(w, nullptr);
  SetVisible(w, true);
  WaitViewable(IdOf(w));
  SendButton(IdOf(w), ButtonPress, 3, 10, 40, 0, 1000);
  Settle();
  const TRect rootRect{0, 0, rootWidth, DisplayHeight(host, DefaultScreen(host))};
  const std::vector<TRect> monitors = gui::x11::Monitors(host);
  if (monitors.size() < 2) {
    EXPECT_EQ(sink.screen, rootRect);
  } else {
    EXPECT_NE(std::find(monitors.begin(), monitors.end(), sink.screen), monitors.end());
  }
  EXPECT_TRUE(sink.screen.Contains(panelCentre)) << "holds the panel";
}

// Closes its window from the press on it, as a click on the about picture does.
class ClosingSink : public RecordingSink {
 public:
  void NativeMouseDown(int x, int y, TMouseButton button, TShiftState shift,
                       bool doubleClick) override {
    RecordingSink::NativeMouseDown(x, y, button, shift, doubleClick);
    Destroy(self);
  }
  BackendWindow* self = nullptr;
};

// A window destroyed by its own handler hears nothing of the events still queued for it.
TEST_F(WindowLife, WindowClosedFromItsHandlerHearsNoMore) {
  ClosingSink sink;
  BackendWindow* popup = CreatePopup(TRect::FromSize(700, 420, 80, 80), &sink);
  ASSERT_NE(popup, nullptr);
  sink.self = popup;
  made.push_back(popup);
  SetVisible(popup, true);
  WaitViewable(IdOf(popup));
  Settle();
  sink.events.clear();
  const ::Window id = IdOf(popup);
  SendButton(id, ButtonPress, 1, 5, 5, 0, 100);
  SendButton(id, ButtonRelease, 1, 5, 5, Button1Mask, 120);
  SendMotion(id, 6, 6, 0);
  XSync(host, False);
  gui::x11::RoundTrip();
  PumpEvents();
  EXPECT_EQ(sink.events.size(), 1u);
  EXPECT_EQ(sink.events[0].kind, Delivered::kDown);
  EXPECT_EQ(gui::x11::Connection(), nullptr) << "the last window took the connection along";
  EXPECT_FALSE(Exists(id));
}

// Once every window is destroyed nothing of ours is left on the server, and the next
// window opens a connection anew.
TEST_F(WindowLife, DestroyingEverythingLeavesNothing) {
  const ::Window parent = MakeParent(120, 80);
  RecordingSink childSink, popupSink;
  BackendWindow* child = Child(parent, TRect::FromSize(0, 0, 64, 48), &childSink);
  BackendWindow* popup = CreatePopup(TRect::FromSize(700, 420, 340, 340), &popupSink);
  ASSERT_NE(child, nullptr);
  ASSERT_NE(popup, nullptr);
  made.push_back(popup);
  SetVisible(child, true);
  SetVisible(popup, true);
  SetPointerVisible(child, false);
  const ::Window childId = IdOf(child), popupId = IdOf(popup);
  gui::x11::RoundTrip();
  ASSERT_EQ(ChildrenOf(parent).size(), 1u);

  Destroy(child);
  EXPECT_NE(gui::x11::Connection(), nullptr) << "the popup still needs it";
  Destroy(popup);
  EXPECT_EQ(gui::x11::Connection(), nullptr);
  EXPECT_TRUE(ChildrenOf(parent).empty());
  EXPECT_FALSE(Exists(childId));
  EXPECT_FALSE(Exists(popupId));
  const auto top = ChildrenOf(root);
  EXPECT_EQ(std::find(top.begin(), top.end(), popupId), top.end());

  Destroy(child);  // a second destroy of the same window is ignored
  BackendWindow* again = Child(parent, TRect::FromSize(0, 0, 10, 10), &childSink);
  EXPECT_NE(again, nullptr);
}

}  // namespace
