// Input the host's server sends to a child window reaches its sink as the core expects it:
// coordinates, buttons, modifiers, double clicks, keys as virtual-key codes, focus, warps.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#ifdef FX_TEST_HAS_XFIXES
#include <X11/extensions/Xfixes.h>
#endif

#include <vector>

#include "X11HostFixture.h"

namespace {

using namespace gui::platform;

class Input : public X11Host {
 protected:
  void SetUp() override {
    X11Host::SetUp();
    if (IsSkipped()) return;
    parent = MakeParent(200, 120);
    w = Child(parent, TRect::FromSize(10, 10, 64, 48), &sink);
    ASSERT_NE(w, nullptr);
    SetVisible(w, true);
    WaitViewable(IdOf(w));
    Settle();
    sink.events.clear();
  }
  std::vector<Delivered> Mouse() const {
    std::vector<Delivered> out;
    for (const Delivered& e : sink.events)
      if (e.kind == Delivered::kDown || e.kind == Delivered::kMove || e.kind == Delivered::kUp)
        out.push_back(e);
    return out;
  }
  ::Window parent = 0;
  RecordingSink sink;
  BackendWindow* w = nullptr;
};

// X reports the state before the event; the core gets it after, with the pressed button
// held on a press and the released one no longer held on a release. The wheel is not a
// button the core knows.
TEST_F(Input, ButtonsMovesAndModifiers) {
  struct Case {
    int type;
    unsigned button;
    int x, y;
    unsigned state;
    bool delivered;
    Delivered::Kind kind;
    TMouseButton want;
    TShiftState shift;
  } cases[] = {
      {ButtonPress, 1, 5, 6, 0, true, Delivered::kDown, mbLeft, ssLeft},
      {MotionNotify, 0, 7, 8, Button1Mask, true, Delivered::kMove, mbLeft, ssLeft},
      // Outside the window while the button is held: the coordinates stay as they are.
      {MotionNotify, 0, -5, 300, Button1Mask, true, Delivered::kMove, mbLeft, ssLeft},
      {ButtonRelease, 1, 70, 90, Button1Mask, true, Delivered::kUp, mbLeft, 0},
      {ButtonPress, 3, 1, 2, ShiftMask | ControlMask, true, Delivered::kDown, mbRight,
       ssShift | ssCtrl | ssRight},
      {ButtonRelease, 3, 1, 2, ShiftMask | ControlMask | Button3Mask, true, Delivered::kUp,
       mbRight, ssShift | ssCtrl},
      {ButtonPress, 2, 3, 4, Mod1Mask | Button1Mask, true, Delivered::kDown, mbMiddle,
       ssAlt | ssLeft | ssMiddle},
      {ButtonRelease, 2, 3, 4, Mod1Mask | Button1Mask | Button2Mask, true, Delivered::kUp,
       mbMiddle, ssAlt | ssLeft},
      {ButtonPress, 4, 3, 4, 0, false, Delivered::kDown, mbLeft, 0},
      {ButtonRelease, 4, 3, 4, 0, false, Delivered::kUp, mbLeft, 0},
      {ButtonPress, 5, 3, 4, 0, false, Delivered::kDown, mbLeft, 0},
  };
  Time time = 10000;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << " button " << c.button);
    sink.events.clear();
    if (c.type == MotionNotify) {
      SendMotion(IdOf(w), c.x, c.y, c.state);
    } else {
      SendButton(IdOf(w), c.type, c.button, c.x, c.y, c.state, time += 5000);
    }
    Settle();
    const auto got = Mouse();
    if (!c.delivered) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, c.kind);
    EXPECT_EQ(got[0].x, c.x);
    EXPECT_EQ(got[0].y, c.y);
    if (c.kind != Delivered::kMove) {
      EXPECT_EQ(got[0].button, c.want);
    }
    EXPECT_EQ(got[0].shift, c.shift);
    EXPECT_FALSE(got[0].doubleClick);
  }
}

// The second quick press of one button near the first is a double click, marked in the
// shift state too; it consumes the first, so a third quick press is single again.
TEST_F(Input, DoubleClickFromServerTimeAndPosition) {
  const struct {
    Time time;
    int x;
    unsigned button;
    bool doubleClick;
  } presses[] = {
      {1000, 10, 1, false}, {1300, 11, 1, true},  {1400, 11, 1, false},
      {3000, 11, 1, false},  // too late after the one before
      {3100, 11, 3, false},  // another button
      {3200, 11, 3, true},   {5000, 11, 1, false}, {5100, 20, 1, false},  // too far
  };
  for (const auto& p : presses) {
    SendButton(IdOf(w), ButtonPress, p.button, p.x, 10, 0, p.time);
    SendButton(IdOf(w), ButtonRelease, p.button, p.x, 10, p.button == 1 ? Button1Mask : Button3Mask,
               p.time + 20);
  }
  Settle();
  const auto downs = sink.Of(Delivered::kDown);
  ASSERT_EQ(downs.size(), std::size(presses));
  for (size_t i = 0; i < downs.size(); ++i) {
    EXPECT_EQ(downs[i].doubleClick, presses[i].doubleClick) << "press " << i;
    EXPECT_EQ((downs[i].shift & ssDouble) != 0, presses[i].doubleClick) << "press " << i;
  }
}

// A run of queued moves arrives as one move to the newest position; a press between two
// runs keeps its place.
TEST_F(Input, QueuedMovesMergeWithoutReordering) {
  SendMotion(IdOf(w), 1, 1, 0);
  SendMotion(IdOf(w), 2, 2, 0);
  SendMotion(IdOf(w), 3, 3, 0);
  SendButton(IdOf(w), ButtonPress, 1, 3, 3, 0, 100);
  SendMotion(IdOf(w), 4, 4, Button1Mask);
  SendMotion(IdOf(w), 5, 6, Button1Mask);
  Settle();
  const auto got = Mouse();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].kind, Delivered::kMove);
  EXPECT_EQ(got[0].x, 3);
  EXPECT_EQ(got[1].kind, Delivered::kDown);
  EXPECT_EQ(got[2].kind, Delivered::kMove);
  EXPECT_EQ(got[2].x, 5);
  EXPECT_EQ(got[2].y, 6);
}

// Keys arrive as the virtual-key codes of the key (not of the character it types); the
// keypad follows Num Lock.
TEST_F(Input, KeysAsVirtualKeyCodes) {
  RequestKeyboardFocus(w);
  Settle();
  const struct {
    KeySym sym;
    unsigned state;
    Word key;
    TShiftState shift;
  } keys[] = {
      {XK_Up, 0, VK_UP, 0},
      {XK_Down, 0, VK_DOWN, 0},
      {XK_Left, ShiftMask, VK_LEFT, ssShift},
      {XK_Right, ControlMask, VK_RIGHT, ssCtrl},
      {XK_Page_Up, 0, VK_PRIOR, 0},
      {XK_Home, 0, VK_HOME, 0},
      {XK_Return, 0, VK_RETURN, 0},
      {XK_Escape, 0, VK_ESCAPE, 0},
      {XK_Tab, ShiftMask, VK_TAB, ssShift},
      {XK_a, ShiftMask, 'A', ssShift},
      {XK_z, 0, 'Z', 0},
      {XK_7, 0, '7', 0},
      {XK_F5, 0, 0x74, 0},
      {XK_KP_Left, 0, VK_LEFT, 0},
      {XK_KP_Left, Mod2Mask, 0x64, 0},  // Num Lock on: the keypad's 4
  };
  std::vector<size_t> sent;
  for (size_t i = 0; i < std::size(keys); ++i)
    if (SendKey(IdOf(w), keys[i].sym, keys[i].state)) sent.push_back(i);
  Settle();
  const auto got = sink.Of(Delivered::kKey);
  ASSERT_EQ(got.size(), sent.size());
  for (size_t n = 0; n < sent.size(); ++n) {
    const auto& k = keys[sent[n]];
    EXPECT_EQ(got[n].key, k.key) << "key " << XKeysymToString(k.sym);
    EXPECT_EQ(got[n].shift, k.shift) << "key " << XKeysymToString(k.sym);
  }
}

// Focus is taken only for a shown window, and its arrival and departure are reported once.
TEST_F(Input, KeyboardFocusOnlyWhenShown) {
  XSetInputFocus(host, parent, RevertToParent, CurrentTime);
  Settle();
  sink.events.clear();

  SetVisible(w, false);
  RequestKeyboardFocus(w);
  Settle();
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(host, &focus, &revert);
  EXPECT_EQ(focus, parent);
  EXPECT_TRUE(sink.Of(Delivered::kFocusIn).empty());

  SetVisible(w, true);
  WaitViewable(IdOf(w));
  RequestKeyboardFocus(w);
  Settle();
  XGetInputFocus(host, &focus, &revert);
  EXPECT_EQ(focus, IdOf(w));
  EXPECT_EQ(sink.Of(Delivered::kFocusIn).size(), 1u);

  XSetInputFocus(host, parent, RevertToParent, CurrentTime);
  Settle();
  EXPECT_EQ(sink.Of(Delivered::kFocusOut).size(), 1u);
}

// Keys typed while the pointer merely rests over the panel stay the host's: they pass on to
// its window, as they do again once the panel has lost the focus.
TEST_F(Input, KeysWithoutTheFocusStayTheHosts) {
  XSelectInput(host, parent, KeyPressMask);
  XSetInputFocus(host, parent, RevertToParent, CurrentTime);
  auto typeUp = [&] {
    const KeyCode code = XKeysymToKeycode(host, XK_Up);
    XEvent ev{};
    ev.xkey.type = KeyPress;
    ev.xkey.display = host;
    ev.xkey.window = IdOf(w);
    ev.xkey.root = root;
    ev.xkey.keycode = code;
    ev.xkey.same_screen = True;
    XSendEvent(host, IdOf(w), True, KeyPressMask, &ev);  // as the server delivers a real key
    Settle();
    int reachedHost = 0;
    XEvent got;
    while (XCheckMaskEvent(host, KeyPressMask, &got)) ++reachedHost;
    return reachedHost;
  };
  EXPECT_EQ(typeUp(), 1);
  EXPECT_TRUE(sink.Of(Delivered::kKey).empty());

  RequestKeyboardFocus(w);
  EXPECT_EQ(typeUp(), 0);
  EXPECT_EQ(sink.Of(Delivered::kKey).size(), 1u);

  XSetInputFocus(host, parent, RevertToParent, CurrentTime);
  Settle();
  EXPECT_EQ(typeUp(), 1);
  EXPECT_EQ(sink.Of(Delivered::kKey).size(), 1u);
}

// Pins the pointer as a knob drag does: every move away from the press point counts, and
// the pointer is warped back to it.
class PinningSink : public RecordingSink {
 public:
  void NativeMouseDown(int x, int y, TMouseButton button, TShiftState shift,
                       bool doubleClick) override {
    RecordingSink::NativeMouseDown(x, y, button, shift, doubleClick);
    start = TPoint{x, y};
    pinned = true;
  }
  void NativeMouseMove(int x, int y, TShiftState shift) override {
    RecordingSink::NativeMouseMove(x, y, shift);
    if (!pinned || TPoint{x, y} == start) return;  // the warp's own move comes back here
    travel += y - start.Y;
    WarpPointer(self, start);
  }
  BackendWindow* self = nullptr;
  TPoint start;
  bool pinned = false;
  int travel = 0;
};

// With the pointer pinned by warps, a drag counts every pixel the pointer moved once: moves
// that queue up before the panel runs again come as one.
TEST_F(X11Host, PinnedDragCountsEveryPixelOnce) {
  const ::Window parent = MakeParent(200, 120);
  PinningSink sink;
  BackendWindow* w = Child(parent, TRect::FromSize(10, 10, 64, 48), &sink);
  ASSERT_NE(w, nullptr);
  sink.self = w;
  SetVisible(w, true);
  WaitViewable(IdOf(w));
  XWarpPointer(host, None, IdOf(w), 0, 0, 0, 0, 20, 30);
  Settle();
  SendButton(IdOf(w), ButtonPress, 1, 20, 30, 0, 100);
  Settle();
  ASSERT_TRUE(sink.pinned);

  auto moveUp = [&](int pixels) { XWarpPointer(host, None, None, 0, 0, 0, 0, 0, -pixels); };
  for (int i = 0; i < 5; ++i) {  // one move each time the panel runs
    moveUp(2);
    Settle();
    Settle();  // the warp back and its move
  }
  EXPECT_EQ(sink.travel, -10);
  for (int i = 0; i < 3; ++i) moveUp(2);  // three moves before it runs again
  Settle();
  Settle();
  EXPECT_EQ(sink.travel, -16);

  ::Window r = 0, c = 0;
  int rx = 0, ry = 0, x = 0, y = 0;
  unsigned mask = 0;
  XQueryPointer(host, IdOf(w), &r, &c, &rx, &ry, &x, &y, &mask);
  EXPECT_EQ(TPoint({x, y}), TPoint({20, 30})) << "pinned at the press";
}

#ifdef FX_TEST_HAS_XFIXES
// Whether the cursor the screen shows now has a pixel that is not transparent.
bool CursorShows(Display* display) {
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (!image) return true;
  bool shows = false;
  for (int i = 0; i < image->width * image->height; ++i)
    shows = shows || (image->pixels[i] >> 24) != 0;
  XFree(image);
  return shows;
}
#endif

// A warp puts the pointer at the point of our window, also while it is hidden (a knob drag),
// and hiding leaves no cursor to be seen over the window until it is shown again.
TEST_F(Input, PointerHiddenAndWarpedInWindowCoordinates) {
  SetPointerVisible(w, false);
  SetPointerVisible(w, false);  // nested, as a drag inside a drag would
  WarpPointer(w, TPoint{12, 13});
  gui::x11::RoundTrip();
  ::Window r = 0, c = 0;
  int rx = 0, ry = 0, x = 0, y = 0;
  unsigned mask = 0;
  ASSERT_TRUE(XQueryPointer(host, IdOf(w), &r, &c, &rx, &ry, &x, &y, &mask));
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 13);
#ifdef FX_TEST_HAS_XFIXES
  EXPECT_FALSE(CursorShows(host));
  SetPointerVisible(w, true);
  gui::x11::RoundTrip();
  EXPECT_FALSE(CursorShows(host)) << "one hide is still unmatched";
  SetPointerVisible(w, true);
  gui::x11::RoundTrip();
  EXPECT_TRUE(CursorShows(host));
#endif
}

}  // namespace
