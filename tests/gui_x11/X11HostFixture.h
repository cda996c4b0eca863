// A test that plays the host of the X11 backend: its own display connection and top-level
// window, a sink that records what the backend delivers, and helpers to send input and let
// it arrive. Skips when no display can be opened.
#pragma once

// GoogleTest before Xlib, whose macros (None, Bool) would break its templates.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

#include "Platform.h"
#include "backend/x11/X11Window.h"

struct Delivered {
  enum Kind { kDown, kMove, kUp, kKey, kFocusIn, kFocusOut, kExpose, kClose } kind;
  int x = 0;
  int y = 0;
  TMouseButton button = mbLeft;
  TShiftState shift = 0;
  bool doubleClick = false;
  Word key = 0;
  TRect area;
};

class RecordingSink : public gui::WindowSink {
 public:
  void NativeMouseDown(int x, int y, TMouseButton button, TShiftState shift,
                       bool doubleClick) override {
    events.push_back({Delivered::kDown, x, y, button, shift, doubleClick, 0, {}});
  }
  void NativeMouseMove(int x, int y, TShiftState shift) override {
    events.push_back({Delivered::kMove, x, y, mbLeft, shift, false, 0, {}});
  }
  void NativeMouseUp(int x, int y, TMouseButton button, TShiftState shift) override {
    events.push_back({Delivered::kUp, x, y, button, shift, false, 0, {}});
  }
  void NativeKeyDown(Word key, TShiftState shift) override {
    events.push_back({Delivered::kKey, 0, 0, mbLeft, shift, false, key, {}});
  }
  void NativeFocusIn() override { events.push_back(Only(Delivered::kFocusIn)); }
  void NativeFocusOut() override { events.push_back(Only(Delivered::kFocusOut)); }
  void NativeExpose(const TRect& area) override {
    events.push_back({Delivered::kExpose, 0, 0, mbLeft, 0, false, 0, area});
  }
  void NativeCloseRequest() override { events.push_back(Only(Delivered::kClose)); }
  static Delivered Only(Delivered::Kind kind) {
    Delivered d{};
    d.kind = kind;
    return d;
  }

  std::vector<Delivered> Of(Delivered::Kind kind) const {
    std::vector<Delivered> out;
    for (const Delivered& e : events)
      if (e.kind == kind) out.push_back(e);
    return out;
  }
  std::vector<Delivered> events;
};

using BackendWindow = gui::platform::Window;

inline ::Window IdOf(gui::platform::Window* w) {
  return static_cast<::Window>(reinterpret_cast<uintptr_t>(gui::platform::NativeHandle(w)));
}

class X11Host : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) GTEST_SKIP() << "DISPLAY is not set";
    // A busy server refuses connections for a moment now and then; a missing one never comes.
    for (int attempt = 0; attempt < 50 && !host; ++attempt) {
      errno = 0;
      host = XOpenDisplay(nullptr);
      if (!host && errno != EAGAIN && errno != ECONNRESET) break;
      if (!host) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!host) GTEST_SKIP() << "no display opens at " << name;
    root = DefaultRootWindow(host);
  }

  void TearDown() override {
    for (gui::platform::Window* w : made) gui::platform::Destroy(w);
    if (!host) return;
    for (::Window p : parents) XDestroyWindow(host, p);
    XCloseDisplay(host);
  }

  // A mapped top-level window of the host, of the given depth (0: the screen's default).
  // Answers 0 when the screen has no TrueColor visual of that depth.
  // Away from the screen's corner, where other programs' tests put their windows; and it
  // keeps a backing store, so what it and its children show reads back whole even while
  // a window of a test running beside this one covers it.
  ::Window MakeParent(int width, int height, int depth = 0) {
    XSetWindowAttributes a{};
    a.background_pixel = 0;
    a.border_pixel = 0;
    a.backing_store = Always;
    Visual* visual = CopyFromParent;
    unsigned long mask = CWBackPixel | CWBorderPixel | CWBackingStore;
    int d = CopyFromParent;
    if (depth) {
      XVisualInfo info{};
      if (!XMatchVisualInfo(host, DefaultScreen(host), depth, TrueColor, &info)) return 0;
      visual = info.visual;
      d = depth;
      a.colormap = XCreateColormap(host, root, visual, AllocNone);
      mask |= CWColormap;
    }
    const ::Window p = XCreateWindow(host, root, kParentX, kParentY, static_cast<unsigned>(width),
                                     static_cast<unsigned>(height), 0, d, InputOutput, visual,
                                     mask, &a);
    XMapWindow(host, p);
    parents.push_back(p);
    WaitViewable(p);
    return p;
  }

  gui::platform::Window* Child(::Window parent, const TRect& bounds, RecordingSink* sink) {
    gui::platform::Window* w = gui::platform::CreateChild(
        reinterpret_cast<void*>(static_cast<uintptr_t>(parent)), bounds, sink);
    if (w) made.push_back(w);
    return w;
  }

  void Forget(gui::platform::Window* w) {
    for (auto& m : made)
      if (m == w) m = nullptr;
  }

  // A window manager may map asynchronously; give it a bounded time.
  void WaitViewable(::Window w) {
    for (int i = 0; i < 200; ++i) {
      XWindowAttributes a{};
      XSync(host, False);
      if (XGetWindowAttributes(host, w, &a) && a.map_state == IsViewable) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // Everything the host sent is handled by the server, every event it made for the backend
  // is in the backend's queue, and the backend has delivered it.
  void Settle() {
    XSync(host, False);
    gui::x11::RoundTrip();
    gui::platform::PumpEvents();
  }

  void SendButton(::Window to, int type, unsigned button, int x, int y, unsigned state,
                  Time time) {
    XEvent ev{};
    ev.xbutton.type = type;
    ev.xbutton.display = host;
    ev.xbutton.window = to;
    ev.xbutton.root = root;
    ev.xbutton.x = x;
    ev.xbutton.y = y;
    ev.xbutton.state = state;
    ev.xbutton.button = button;
    ev.xbutton.time = time;
    ev.xbutton.same_screen = True;
    XSendEvent(host, to, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &ev);
  }

  void SendMotion(::Window to, int x, int y, unsigned state) {
    XEvent ev{};
    ev.xmotion.type = MotionNotify;
    ev.xmotion.display = host;
    ev.xmotion.window = to;
    ev.xmotion.root = root;
    ev.xmotion.x = x;
    ev.xmotion.y = y;
    ev.xmotion.state = state;
    ev.xmotion.same_screen = True;
    XSendEvent(host, to, False, PointerMotionMask, &ev);
  }

  // Answers false when the keyboard map has no key for the symbol.
  bool SendKey(::Window to, KeySym sym, unsigned state) {
    const KeyCode code = XKeysymToKeycode(host, sym);
    if (!code) return false;
    XEvent ev{};
    ev.xkey.type = KeyPress;
    ev.xkey.display = host;
    ev.xkey.window = to;
    ev.xkey.root = root;
    ev.xkey.keycode = code;
    ev.xkey.state = state;
    ev.xkey.same_screen = True;
    XSendEvent(host, to, False, KeyPressMask, &ev);
    return true;
  }

  // The pixels a window shows, in its visual's own layout (a 32-bit one's alpha included).
  std::vector<unsigned long> ReadBack(::Window w, int width, int height) {
    std::vector<unsigned long> out;
    const unsigned long channels = DepthMask(w);
    XImage* image = XGetImage(host, w, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image) return out;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) out.push_back(XGetPixel(image, x, y) & channels);
    XDestroyImage(image);
    return out;
  }
  // What ReadBack gives for a frame pixel: the colour in the window's visual.
  unsigned long Shows(::Window w, uint32_t argb) {
    XWindowAttributes a{};
    XGetWindowAttributes(host, w, &a);
    const auto layout = gui::x11::PixelLayout::FromMasks(a.visual->red_mask, a.visual->green_mask,
                                                         a.visual->blue_mask, a.depth);
    return layout.Encode(argb) & DepthMask(w);
  }
  unsigned long DepthMask(::Window w) {
    XWindowAttributes a{};
    XGetWindowAttributes(host, w, &a);
    return a.depth >= 32 ? 0xFFFFFFFFul : (1ul << a.depth) - 1ul;
  }

  static constexpr int kParentX = 640, kParentY = 400;
  Display* host = nullptr;
  ::Window root = 0;
  std::vector<::Window> parents;
  std::vector<gui::platform::Window*> made;
};
