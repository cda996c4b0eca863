// A tiny host for looking at a plug-in's panel in a real X11 window: opens the editor of a
// built library inside a window of its own, optionally right-clicks the lower left corner to
// open the about box, and writes what the screen shows there to a PNG file.
//   fx_panel_shot <fxjet|fxswirl|fxsqueeze|fxhush> <out.png> [--about]
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Bitmap.h"
#include "MockHost.h"
#include "Png.h"

// Xlib's macros (None, Bool, ...) come after every header that could meet them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

void Idle(Display* display, AEffect* effect) {
  for (int i = 0; i < 10; ++i) {
    XSync(display, False);
    Dispatch(effect, effEditIdle);
    usleep(10000);
  }
}

void RightClick(Display* display, Window window, int x, int y) {
  for (int type : {ButtonPress, ButtonRelease}) {
    XEvent event{};
    event.xbutton.type = type;
    event.xbutton.display = display;
    event.xbutton.window = window;
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.button = Button3;
    event.xbutton.state = type == ButtonRelease ? Button3Mask : 0;
    event.xbutton.same_screen = True;
    XSendEvent(display, window, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask,
               &event);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <plug-in name> <out.png> [--about]\n", argv[0]);
    return 2;
  }
  const bool about = argc > 3 && std::strcmp(argv[3], "--about") == 0;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display\n");
    return 1;
  }
  LoadedPlugin plugin(argv[1]);
  if (!plugin.entry()) {
    std::fprintf(stderr, "%s\n", plugin.error().c_str());
    XCloseDisplay(display);
    return 1;
  }
  MockHost host;
  AEffect* effect = plugin.entry()(MockHost::Callback);
  ERect* rect = nullptr;
  if (!effect || !(effect->flags & effFlagsHasEditor) ||
      !Dispatch(effect, effEditGetRect, 0, 0, &rect) || !rect) {
    std::fprintf(stderr, "%s has no editor\n", argv[1]);
    if (effect) Dispatch(effect, effClose);
    XCloseDisplay(display);
    return 1;
  }
  const int width = rect->right - rect->left, height = rect->bottom - rect->top;
  const Window parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0,
                                            static_cast<unsigned>(width),
                                            static_cast<unsigned>(height), 0, 0, 0x404040);
  XMapWindow(display, parent);
  XSync(display, False);
  Dispatch(effect, effEditOpen, 0, 0, reinterpret_cast<void*>(parent));
  Idle(display, effect);

  // The panel alone, or the whole screen with the about box over its centre.
  Window source = parent;
  int shotWidth = width, shotHeight = height;
  if (about) {
    Window root = 0, up = 0, *children = nullptr;
    unsigned count = 0;
    XQueryTree(display, parent, &root, &up, &children, &count);
    if (count) RightClick(display, children[0], 10, height - 8);
    if (children) XFree(children);
    Idle(display, effect);
    source = DefaultRootWindow(display);
    shotWidth = DisplayWidth(display, DefaultScreen(display));
    shotHeight = DisplayHeight(display, DefaultScreen(display));
  }
  XImage* image = XGetImage(display, source, 0, 0, static_cast<unsigned>(shotWidth),
                            static_cast<unsigned>(shotHeight), AllPlanes, ZPixmap);
  TBitmap shot(shotWidth, shotHeight);
  for (int y = 0; y < shotHeight; ++y)
    for (int x = 0; x < shotWidth; ++x)
      shot.SetPixel(x, y, static_cast<TColor>(XGetPixel(image, x, y) & 0xFFFFFFu));
  XDestroyImage(image);
  const bool written = WritePng(argv[2], shot);

  Dispatch(effect, effEditClose);
  Dispatch(effect, effClose);
  XDestroyWindow(display, parent);
  XCloseDisplay(display);
  return written ? 0 : 1;
}
