// The shipped fxhush library's panel in a real X11 window, as a Linux host shows it: created
// inside the host's window, drawn from the artwork, its lamp fed by the processing, answering
// a click, closed cleanly.
#include <gtest/gtest.h>
#include <unistd.h>

#include "ArtPictures.h"
#include "MockHost.h"

// Xlib's macros (None, Bool, ...) come last, after every header that could meet them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

class GateShippedPanel : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY") || !(display = XOpenDisplay(nullptr))) GTEST_SKIP() << "no X display";
    ASSERT_NE(plugin.entry(), nullptr) << plugin.error();
    effect = plugin.entry()(MockHost::Callback);
    ASSERT_NE(effect, nullptr);
    ERect* rect = nullptr;
    ASSERT_EQ(Dispatch(effect, effEditGetRect, 0, 0, &rect), 1);
    width = rect->right - rect->left;
    height = rect->bottom - rect->top;
    parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), 0, 0, 0);
    XMapWindow(display, parent);
    XSync(display, False);
  }
  void TearDown() override {
    if (effect) Dispatch(effect, effClose);
    if (display) {
      XDestroyWindow(display, parent);
      XCloseDisplay(display);
    }
  }
  // The host's idle, a few times, with the X server given time to deliver.
  void Idle() {
    for (int i = 0; i < 10; ++i) {
      XSync(display, False);
      Dispatch(effect, effEditIdle);
      usleep(5000);
    }
  }
  unsigned ChildCount(Window window) {
    Window root, up, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display, window, &root, &up, &children, &count);
    if (children) XFree(children);
    return count;
  }
  Window FirstChild(Window window) {
    Window root, up, *children = nullptr, first = 0;
    unsigned count = 0;
    XQueryTree(display, window, &root, &up, &children, &count);
    if (count) first = children[0];
    if (children) XFree(children);
    return first;
  }
  void Press(Window window, int x, int y, unsigned button) {
    for (int type : {ButtonPress, ButtonRelease}) {
      XEvent event{};
      event.xbutton.type = type;
      event.xbutton.display = display;
      event.xbutton.window = window;
      event.xbutton.x = x;
      event.xbutton.y = y;
      event.xbutton.button = button;
      event.xbutton.same_screen = True;
      XSendEvent(display, window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
    }
    Idle();
  }
  TColor ShownPixel(int x, int y) {
    XImage* image = XGetImage(display, parent, x, y, 1, 1, AllPlanes, ZPixmap);
    const TColor pixel = static_cast<TColor>(XGetPixel(image, 0, 0) & 0xFFFFFF);
    XDestroyImage(image);
    return pixel;
  }

  LoadedPlugin plugin{"fxhush"};
  MockHost host;
  Display* display = nullptr;
  Window parent = 0;
  AEffect* effect = nullptr;
  int width = 0, height = 0;
};

TEST_F(GateShippedPanel, ShowsTheArtworkAndTheLampAndOpensTheAboutBox) {
  EXPECT_EQ(width, 567);
  EXPECT_EQ(height, 99);
  EXPECT_EQ(Dispatch(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
  Idle();
  ASSERT_EQ(ChildCount(parent), 1u);
  const Window panel = FirstChild(parent);

  // Background pixels that no control covers show the panel picture.
  const TBitmap background = ArtBitmap(art::gate_background);
  for (TPoint p : {TPoint{5, 5}, TPoint{300, 92}, TPoint{560, 5}, TPoint{140, 50}})
    EXPECT_EQ(ShownPixel(p.X, p.Y), background.Pixel(p.X, p.Y) & 0xFFFFFFu) << p.X << "," << p.Y;

  // The lamp starts dark. Silence with a short hold and release shuts the gate; the next idle
  // lights the lamp fully.
  const TBitmap lamps = ArtBitmap(art::gate_lamp);
  EXPECT_EQ(ShownPixel(499 + 6, 19 + 6), lamps.Pixel(6, 6) & 0xFFFFFFu);
  effect->setParameter(effect, 4, 0.0f);
  effect->setParameter(effect, 6, 0.0f);
  StereoBlock quiet(4 * 2049, 0.0f);
  quiet.Replace(effect);
  Idle();
  EXPECT_EQ(ShownPixel(499 + 6, 19 + 6), lamps.Pixel(3 * 13 + 6, 6) & 0xFFFFFFu);

  // A right click into the lower left corner opens the about box as a window of its own.
  const unsigned topLevels = ChildCount(DefaultRootWindow(display));
  Press(panel, 10, 90, Button3);
  EXPECT_EQ(ChildCount(DefaultRootWindow(display)), topLevels + 1);

  Dispatch(effect, effEditClose);
  Idle();
  EXPECT_EQ(ChildCount(parent), 0u);
  EXPECT_EQ(ChildCount(DefaultRootWindow(display)), topLevels);
}

}  // namespace
