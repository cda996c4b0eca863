// The X11 backend: panels as child windows of the host's window and the about box as a
// borderless top-level window, on a display connection of our own, drawn with XPutImage
// from a backing image and fed by the events of that connection only.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <dlfcn.h>
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Platform.h"
#include "backend/x11/X11Window.h"

namespace {

using gui::platform::Window;

// Everything every window of ours shares: the connection is opened with the first window
// and closed with the last, so a plug-in without an open editor holds nothing of the server.
struct Connection {
  Display* display = nullptr;
  std::vector<Window*> windows;
  Atom wmProtocols = 0;
  Atom wmDeleteWindow = 0;
  Atom wmState = 0;
  Atom motifHints = 0;
  Atom windowType = 0;
  Atom windowTypeDialog = 0;
  Cursor invisible = 0;
  Window* dispatching = nullptr;  // the window whose event is being delivered
  Window* lastPressed = nullptr;  // the child window that saw the latest button press
};

Connection& Conn() {
  static Connection connection;
  return connection;
}

// Key presses are selected only while the window has the keyboard focus: X would otherwise
// hand us every key typed while the pointer merely rests over the panel, and the host would
// lose its shortcuts there.
constexpr long kInputEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                              FocusChangeMask | ExposureMask | StructureNotifyMask;

void SelectKeys(Window* w, bool keys) {
  if (w->keysSelected == keys) return;
  w->keysSelected = keys;
  XSelectInput(Conn().display, w->id, kInputEvents | (keys ? KeyPressMask : 0));
}

// X errors arrive asynchronously, whenever Xlib next reads the connection, and the process-
// wide handler would otherwise be the host's (or Xlib's default, which exits). So every
// entry point of ours runs with this handler installed: it swallows the errors of our own
// connection, passes those of any other to the handler it replaced, and is removed again
// before the entry point returns. Since only our calls read our connection, no error of
// ours ever reaches another handler.
class ErrorTrap {
 public:
  ErrorTrap() {
    if (depth_++ == 0) previous_ = XSetErrorHandler(&OnError);
  }
  ~ErrorTrap() {
    if (Conn().display) XFlush(Conn().display);
    if (--depth_ == 0) XSetErrorHandler(previous_);
  }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

  // The number of errors of our connection seen so far; compare two readings around an
  // XSync to learn whether the requests between them failed.
  static unsigned long Errors() { return errors_; }

 private:
  static int OnError(Display* display, XErrorEvent* error) {
    if (display == Conn().display) {
      ++errors_;
      return 0;
    }
    return previous_ ? previous_(display, error) : 0;
  }

  static inline int depth_ = 0;
  static inline XErrorHandler previous_ = nullptr;
  static inline unsigned long errors_ = 0;
};

bool NativeByteOrderIsLsbFirst() {
  const uint16_t probe = 1;
  unsigned char first = 0;
  std::memcpy(&first, &probe, 1);
  return first == 1;
}

// A busy server may refuse or drop a new connection for a moment (its queue of connections
// to accept is full); a few quick retries spare the user an editor that shows nothing.
Display* OpenDisplay() {
  for (int attempt = 0;; ++attempt) {
    errno = 0;
    if (Display* d = XOpenDisplay(nullptr)) return d;
    if ((errno != EAGAIN && errno != ECONNRESET) || attempt == 4) return nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(2 << attempt));
  }
}

bool OpenConnection() {
  Connection& c = Conn();
  if (c.display) return true;
  c.display = OpenDisplay();
  if (!c.display) return false;
  // The host may start other programs; they must not inherit our socket.
  fcntl(ConnectionNumber(c.display), F_SETFD, FD_CLOEXEC);
  const char* names[] = {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_STATE", "_MOTIF_WM_HINTS",
                         "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG"};
  Atom atoms[6] = {};
  XInternAtoms(c.display, const_cast<char**>(names), 6, False, atoms);
  c.wmProtocols = atoms[0];
  c.wmDeleteWindow = atoms[1];
  c.wmState = atoms[2];
  c.motifHints = atoms[3];
  c.windowType = atoms[4];
  c.windowTypeDialog = atoms[5];
  return true;
}

void CloseConnectionIfUnused() {
  Connection& c = Conn();
  if (!c.display || !c.windows.empty()) return;
  if (c.invisible) XFreeCursor(c.display, c.invisible);
  c.invisible = 0;
  XCloseDisplay(c.display);
  c.display = nullptr;
}

Window* Find(::Window id) {
  for (Window* w : Conn().windows)
    if (w->id == id) return w;
  return nullptr;
}

bool Alive(const Window* window) {
  const auto& ws = Conn().windows;
  return window && std::find(ws.begin(), ws.end(), window) != ws.end();
}

unsigned SizeOf(int extent) { return static_cast<unsigned>(std::max(1, extent)); }

void FreeImage(Window* w) {
  if (!w->image) return;
  w->image->data = nullptr;  // the pixels are ours, not Xlib's to free
  XDestroyImage(w->image);
  w->image = nullptr;
  w->pixels.clear();
}

// The backing image: the window's size in the visual's own pixel format.
bool MakeImage(Window* w) {
  FreeImage(w);
  const unsigned width = SizeOf(w->bounds.Width());
  const unsigned height = SizeOf(w->bounds.Height());
  XImage* image = XCreateImage(Conn().display, w->visual, static_cast<unsigned>(w->depth),
                               ZPixmap, 0, nullptr, width, height, 32, 0);
  if (!image) return false;
  w->pixels.assign((static_cast<size_t>(image->bytes_per_line) * height + 3) / 4, 0u);
  image->data = reinterpret_cast<char*>(w->pixels.data());
  w->image = image;
  const int nativeOrder = NativeByteOrderIsLsbFirst() ? LSBFirst : MSBFirst;
  w->nativeRows = image->bits_per_pixel == 32 && image->byte_order == nativeOrder &&
                  w->layout.IsNative();
  return true;
}

// A visual we can draw into: the parent's when it is TrueColor, else a 24-bit TrueColor one
// of the same screen (which then needs a colormap of its own).
bool ChooseVisual(Window* w, const XWindowAttributes& parent, ::Window parentId) {
  Display* d = Conn().display;
  Visual* visual = parent.visual;
  int depth = parent.depth;
  Colormap colormap = parent.colormap;
  if (!visual || visual->c_class != TrueColor || colormap == None) {
    XVisualInfo info{};
    if (!XMatchVisualInfo(d, XScreenNumberOfScreen(parent.screen), 24, TrueColor, &info))
      return false;
    visual = info.visual;
    depth = info.depth;
    w->ownColormap = XCreateColormap(d, parentId, visual, AllocNone);
  }
  w->visual = visual;
  w->depth = depth;
  w->layout = gui::x11::PixelLayout::FromMasks(visual->red_mask, visual->green_mask,
                                               visual->blue_mask, depth);
  return true;
}

void Release(Window* w) {
  Display* d = Conn().display;
  FreeImage(w);
  if (w->gc) XFreeGC(d, w->gc);
  // Fails harmlessly (and silently, under the trap) when the host has already destroyed its
  // window and with it ours.
  if (w->id) XDestroyWindow(d, w->id);
  if (w->ownColormap) XFreeColormap(d, w->ownColormap);
  delete w;
}

Window* Make(::Window parentId, const XWindowAttributes& parent, bool popup,
             const TRect& bounds, gui::WindowSink* sink) {
  Display* d = Conn().display;
  auto* w = new Window;
  w->popup = popup;
  w->bounds = bounds;
  w->sink = sink;
  if (!ChooseVisual(w, parent, parentId)) {
    delete w;
    return nullptr;
  }
  XSetWindowAttributes attributes{};
  attributes.background_pixmap = None;  // the frame covers every pixel; no flash of a fill
  attributes.border_pixel = 0;
  attributes.colormap = w->ownColormap ? w->ownColormap : parent.colormap;
  attributes.event_mask = kInputEvents;
  attributes.bit_gravity = NorthWestGravity;
  w->id = XCreateWindow(d, parentId, bounds.Left, bounds.Top, SizeOf(bounds.Width()),
                        SizeOf(bounds.Height()), 0, w->depth, InputOutput, w->visual,
                        CWBackPixmap | CWBorderPixel | CWColormap | CWEventMask | CWBitGravity,
                        &attributes);
  XGCValues values{};
  values.graphics_exposures = False;
  w->gc = XCreateGC(d, w->id, GCGraphicsExposures, &values);
  if (!w->gc || !MakeImage(w)) {
    Release(w);
    return nullptr;
  }
  return w;
}

// Registers a window made under `trap` once the server has confirmed every request.
Window* Confirm(Window* w, unsigned long errorsBefore) {
  Connection& c = Conn();
  if (w) {
    XSync(c.display, False);
    if (ErrorTrap::Errors() != errorsBefore) {
      Release(w);
      w = nullptr;
    } else {
      c.windows.push_back(w);
    }
  }
  CloseConnectionIfUnused();
  return w;
}

// The window's name for window managers: the file name of this library, so each plug-in's
// about box is told apart.
std::string LibraryName() {
  static const int anchor = 0;
  Dl_info info{};
  std::string name = "fx";
  if (dladdr(&anchor, &info) && info.dli_fname) {
    name = info.dli_fname;
    name = name.substr(name.find_last_of('/') + 1);
    name = name.substr(0, name.find('.'));
  }
  return name.empty() ? std::string("fx") : name;
}

bool HasWmState(::Window id) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(Conn().display, id, Conn().wmState, 0, 2, False,
                                        AnyPropertyType, &type, &format, &count, &after, &data);
  if (data) XFree(data);
  return status == Success && type != None;
}

// The host's top-level window that holds a child of ours: the client window a window
// manager marked with WM_STATE, or without a manager the outermost ancestor below the root.
::Window TopLevelOf(::Window id) {
  Display* d = Conn().display;
  ::Window outermost = 0;
  for (int depth = 0; depth < 64 && id; ++depth) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, id, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    if (parent == root || !parent) return outermost ? outermost : 0;
    if (HasWmState(parent)) return parent;
    outermost = parent;
    id = parent;
  }
  return outermost;
}

// The window a popup made now would belong to: the one whose press is being delivered, or
// the one that saw the latest press.
Window* OpenerWindow() {
  Connection& c = Conn();
  Window* opener = c.dispatching && !c.dispatching->popup ? c.dispatching : c.lastPressed;
  return Alive(opener) ? opener : nullptr;
}

// The centre of the opener on the screen, or the pointer's position without one.
TPoint OpenerCentre(Display* d, Window* opener) {
  const ::Window root = DefaultRootWindow(d);
  int x = 0, y = 0;
  ::Window child = 0;
  if (opener && XTranslateCoordinates(d, opener->id, root, opener->bounds.Width() / 2,
                                      opener->bounds.Height() / 2, &x, &y, &child))
    return TPoint{x, y};
  ::Window pointerRoot = 0;
  int wx = 0, wy = 0;
  unsigned mask = 0;
  XQueryPointer(d, root, &pointerRoot, &child, &x, &y, &wx, &wy, &mask);
  return TPoint{x, y};
}

void SetPopupHints(Window* w) {
  Display* d = Conn().display;
  XSizeHints size{};
  size.flags = USPosition | PPosition | PSize | PMinSize | PMaxSize;
  size.x = w->bounds.Left;
  size.y = w->bounds.Top;
  size.width = size.min_width = size.max_width = static_cast<int>(SizeOf(w->bounds.Width()));
  size.height = size.min_height = size.max_height =
      static_cast<int>(SizeOf(w->bounds.Height()));
  XSetWMNormalHints(d, w->id, &size);
}

void DecoratePopup(Window* w) {
  Connection& c = Conn();
  Display* d = c.display;
  SetPopupHints(w);
  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  hints.input = True;
  hints.initial_state = NormalState;
  XSetWMHints(d, w->id, &hints);
  std::string name = LibraryName();
  XClassHint classHint{name.data(), name.data()};
  XSetClassHint(d, w->id, &classHint);
  XStoreName(d, w->id, "About");
  XSetWMProtocols(d, w->id, &c.wmDeleteWindow, 1);
  // No title bar or frame: flags = decorations given, decorations = none.
  const long motif[5] = {2, 0, 0, 0, 0};
  XChangeProperty(d, w->id, c.motifHints, c.motifHints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(motif), 5);
  XChangeProperty(d, w->id, c.windowType, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&c.windowTypeDialog), 1);
  // The about box belongs to the panel that opened it (a press on the panel, delivered just
  // now): keep it above that host window rather than behind it.
  if (Window* opener = OpenerWindow()) {
    if (const ::Window top = TopLevelOf(opener->id)) XSetTransientForHint(d, w->id, top);
  }
}

TShiftState Modifiers(unsigned state) {
  TShiftState shift = 0;
  if (state & ShiftMask) shift |= ssShift;
  if (state & ControlMask) shift |= ssCtrl;
  if (state & Mod1Mask) shift |= ssAlt;
  if (state & Button1Mask) shift |= ssLeft;
  if (state & Button2Mask) shift |= ssMiddle;
  if (state & Button3Mask) shift |= ssRight;
  return shift;
}

// Buttons 4 to 7 are the wheel and have no place in the seam; 8 and up are extra buttons.
bool ToButton(unsigned x, TMouseButton* button) {
  switch (x) {
    case Button1: *button = mbLeft; return true;
    case Button2: *button = mbMiddle; return true;
    case Button3: *button = mbRight; return true;
    default: return false;
  }
}

TShiftState ButtonBit(TMouseButton b) {
  switch (b) {
    case mbLeft: return ssLeft;
    case mbRight: return ssRight;
    case mbMiddle: return ssMiddle;
  }
  return 0;
}

// The server's millisecond time of a press. An event a host forwards itself may carry none
// (CurrentTime); then our own clock stands in, or every such pair would be a double click.
uint32_t PressTime(Time time) {
  if (time != CurrentTime) return static_cast<uint32_t>(time);
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

constexpr unsigned kButtonMasks = Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask;

void OnButton(Window* w, const XButtonEvent& e, bool press) {
  const TPoint at = w->warps.Seen(e.serial, TPoint{e.x, e.y}, (e.state & kButtonMasks) != 0);
  TMouseButton button = mbLeft;
  if (!ToButton(e.button, &button)) return;
  // X reports the state before the event; the core expects it after (the pressed button
  // held on a press, the released one no longer held on a release).
  if (press) {
    Conn().lastPressed = w;
    const bool doubleClick = w->clicks.Press(button, at, PressTime(e.time));
    const TShiftState shift =
        Modifiers(e.state) | ButtonBit(button) | (doubleClick ? ssDouble : 0u);
    w->sink->NativeMouseDown(at.X, at.Y, button, shift, doubleClick);
  } else {
    w->sink->NativeMouseUp(at.X, at.Y, button, Modifiers(e.state) & ~ButtonBit(button));
  }
}

// Where the core is to see a move; every move of a merged run passes through here.
TPoint MotionSeen(Window* w, const XMotionEvent& e) {
  return w->warps.Seen(e.serial, TPoint{e.x, e.y}, (e.state & kButtonMasks) != 0);
}

void OnKey(Window* w, XKeyEvent& e) {
  KeySym sym = NoSymbol;
  char text[16];
  XLookupString(&e, text, sizeof text, &sym, nullptr);
  // Virtual keys name the key, not the character: Shift+a is 'A', Shift+Tab is Tab. Only
  // the keypad follows Num Lock, as it does there.
  if (!IsKeypadKey(sym)) {
    const KeySym base = XLookupKeysym(&e, 0);
    if (base != NoSymbol) sym = base;
  }
  if (const Word key = gui::x11::VirtualKey(sym)) w->sink->NativeKeyDown(key, Modifiers(e.state));
}

void OnFocus(Window* w, const XFocusChangeEvent& e, bool in) {
  // Focus passing through a keyboard grab, or the pointer's path under a focused ancestor,
  // is no change of our focus.
  if (e.mode == NotifyGrab || e.mode == NotifyUngrab) return;
  if (e.detail == NotifyPointer || e.detail == NotifyPointerRoot || e.detail == NotifyDetailNone)
    return;
  SelectKeys(w, in);
  if (w->focused == in) return;
  w->focused = in;
  if (in) {
    w->sink->NativeFocusIn();
  } else {
    w->sink->NativeFocusOut();
  }
}

void Dispatch(XEvent& ev) {
  Connection& c = Conn();
  if (ev.type == MappingNotify) {
    XRefreshKeyboardMapping(&ev.xmapping);
    return;
  }
  Window* w = Find(ev.xany.window);
  if (!w) return;  // a window destroyed since the server queued the event
  c.dispatching = w;
  switch (ev.type) {
    case ButtonPress: OnButton(w, ev.xbutton, true); break;
    case ButtonRelease: OnButton(w, ev.xbutton, false); break;
    case MotionNotify: {
      const TPoint at = MotionSeen(w, ev.xmotion);
      w->sink->NativeMouseMove(at.X, at.Y, Modifiers(ev.xmotion.state));
      break;
    }
    case KeyPress: OnKey(w, ev.xkey); break;
    case FocusIn: OnFocus(w, ev.xfocus, true); break;
    case FocusOut: OnFocus(w, ev.xfocus, false); break;
    case Expose: {
      // An uncovering comes as a series; one notice for the whole of it.
      const XExposeEvent& e = ev.xexpose;
      w->pendingExpose = w->pendingExpose.Union(TRect::FromSize(e.x, e.y, e.width, e.height));
      if (e.count == 0) {
        const TRect area = w->pendingExpose;
        w->pendingExpose = TRect{};
        w->sink->NativeExpose(area);
      }
      break;
    }
    case ClientMessage:
      if (ev.xclient.message_type == c.wmProtocols && ev.xclient.format == 32 &&
          static_cast<Atom>(ev.xclient.data.l[0]) == c.wmDeleteWindow)
        w->sink->NativeCloseRequest();
      break;
    default: break;
  }
  c.dispatching = nullptr;
}

}  // namespace

namespace gui::x11 {

static int ChannelShift(unsigned long mask) {
  int shift = 0;
  while (mask && !(mask & 1ul)) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

static int ChannelBits(unsigned long mask) {
  int bits = 0;
  for (; mask; mask &= mask - 1) ++bits;
  return bits;
}

PixelLayout PixelLayout::FromMasks(unsigned long red, unsigned long green, unsigned long blue,
                                   int depth) {
  PixelLayout p;
  p.redShift = ChannelShift(red);
  p.redBits = ChannelBits(red);
  p.greenShift = ChannelShift(green);
  p.greenBits = ChannelBits(green);
  p.blueShift = ChannelShift(blue);
  p.blueBits = ChannelBits(blue);
  const unsigned long depthMask = depth >= 32 ? 0xFFFFFFFFul : (1ul << depth) - 1ul;
  p.fill = depthMask & ~(red | green | blue);
  return p;
}

// An 8-bit channel scaled to `bits` bits, to the nearest step (255 maps to the full value).
static unsigned long Scale(uint32_t value8, int bits) {
  const unsigned long top = (1ul << bits) - 1ul;
  return (value8 * top + 127ul) / 255ul;
}

unsigned long PixelLayout::Encode(uint32_t argb) const {
  return (Scale((argb >> 16) & 0xFFu, redBits) << redShift) |
         (Scale((argb >> 8) & 0xFFu, greenBits) << greenShift) |
         (Scale(argb & 0xFFu, blueBits) << blueShift) | fill;
}

Word VirtualKey(KeySym keysym) {
  if (keysym >= XK_a && keysym <= XK_z) return static_cast<Word>('A' + (keysym - XK_a));
  if (keysym >= XK_A && keysym <= XK_Z) return static_cast<Word>('A' + (keysym - XK_A));
  if (keysym >= XK_0 && keysym <= XK_9) return static_cast<Word>('0' + (keysym - XK_0));
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return static_cast<Word>(0x60 + (keysym - XK_KP_0));
  if (keysym >= XK_F1 && keysym <= XK_F12) return static_cast<Word>(0x70 + (keysym - XK_F1));
  struct Pair {
    KeySym sym;
    Word key;
  };
  static constexpr Pair kKeys[] = {
      {XK_BackSpace, VK_BACK},   {XK_Tab, VK_TAB},         {XK_ISO_Left_Tab, VK_TAB},
      {XK_Return, VK_RETURN},    {XK_KP_Enter, VK_RETURN}, {XK_Escape, VK_ESCAPE},
      {XK_space, VK_SPACE},      {XK_KP_Space, VK_SPACE},  {XK_Prior, VK_PRIOR},
      {XK_KP_Prior, VK_PRIOR},   {XK_Next, VK_NEXT},       {XK_KP_Next, VK_NEXT},
      {XK_End, VK_END},          {XK_KP_End, VK_END},      {XK_Home, VK_HOME},
      {XK_KP_Home, VK_HOME},     {XK_Left, VK_LEFT},       {XK_KP_Left, VK_LEFT},
      {XK_Up, VK_UP},            {XK_KP_Up, VK_UP},        {XK_Right, VK_RIGHT},
      {XK_KP_Right, VK_RIGHT},   {XK_Down, VK_DOWN},       {XK_KP_Down, VK_DOWN},
      {XK_KP_Begin, 0x0C},       {XK_Insert, 0x2D},        {XK_KP_Insert, 0x2D},
      {XK_Delete, 0x2E},         {XK_KP_Delete, 0x2E},     {XK_Shift_L, 0x10},
      {XK_Shift_R, 0x10},        {XK_Control_L, 0x11},     {XK_Control_R, 0x11},
      {XK_Alt_L, 0x12},          {XK_Alt_R, 0x12},         {XK_Pause, 0x13},
      {XK_Caps_Lock, 0x14},      {XK_Menu, 0x5D},          {XK_KP_Multiply, 0x6A},
      {XK_KP_Add, 0x6B},         {XK_KP_Subtract, 0x6D},   {XK_KP_Decimal, 0x6E},
      {XK_KP_Divide, 0x6F},
  };
  for (const Pair& p : kKeys)
    if (p.sym == keysym) return p.key;
  return 0;
}

// From the system's Xinerama library where it is installed (loaded when first needed, so
// the plug-ins gain no dependency); none otherwise.
std::vector<TRect> Monitors(Display* d) {
  struct ScreenInfo {  // the library's XineramaScreenInfo
    int screen_number;
    short x_org, y_org, width, height;
  };
  using IsActive = Bool (*)(Display*);
  using QueryScreens = ScreenInfo* (*)(Display*, int*);
  static void* const library = dlopen("libXinerama.so.1", RTLD_LAZY | RTLD_LOCAL);
  std::vector<TRect> monitors;
  if (!library) return monitors;
  const auto isActive = reinterpret_cast<IsActive>(dlsym(library, "XineramaIsActive"));
  const auto query = reinterpret_cast<QueryScreens>(dlsym(library, "XineramaQueryScreens"));
  if (!isActive || !query || !isActive(d)) return monitors;
  int count = 0;
  ScreenInfo* screens = query(d, &count);
  for (int i = 0; screens && i < count; ++i)
    monitors.push_back(TRect::FromSize(screens[i].x_org, screens[i].y_org, screens[i].width,
                                       screens[i].height));
  if (screens) XFree(screens);
  return monitors;
}

void WarpTracker::Warped(unsigned long serial, TPoint target) {
  pending_.push_back(Pending{serial, target});
  core_ = target;
}

TPoint WarpTracker::Seen(unsigned long serial, TPoint server, bool held) {
  // Serials grow by one a request and wrap around; a warp is done once an event's serial has
  // reached it.
  size_t done = 0;
  while (done < pending_.size() && static_cast<long>(serial - pending_[done].serial) >= 0)
    server_ = pending_[done++].target;
  if (done > 0) known_ = true;
  if (!known_) server_ = server;
  known_ = true;
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
  const TPoint moved{server.X - server_.X, server.Y - server_.Y};
  server_ = server;
  // While a button is held every movement counts, also that of moves merged into one before
  // the core saw them. Once the hand is off the buttons and no warp is outstanding, the core
  // sees the server's own place again, so what a drag left over is not carried on.
  core_ = pending_.empty() && !held ? server : TPoint{core_.X + moved.X, core_.Y + moved.Y};
  return core_;
}

Display* Connection() { return Conn().display; }

void RoundTrip() {
  ErrorTrap trap;
  if (Conn().display) XSync(Conn().display, False);
}

}  // namespace gui::x11

namespace gui::platform {

Window* CreateChild(void* parentHandle, const TRect& bounds, WindowSink* sink) {
  const auto parentId = static_cast<::Window>(reinterpret_cast<uintptr_t>(parentHandle));
  if (!parentId || !sink) return nullptr;
  ErrorTrap trap;
  if (!OpenConnection()) return nullptr;
  const unsigned long errorsBefore = ErrorTrap::Errors();
  XWindowAttributes parent{};
  // A round trip: a parent id that names no window fails here, under the trap.
  if (!XGetWindowAttributes(Conn().display, parentId, &parent) ||
      ErrorTrap::Errors() != errorsBefore || parent.c_class == InputOnly) {
    CloseConnectionIfUnused();
    return nullptr;
  }
  return Confirm(Make(parentId, parent, false, bounds, sink), errorsBefore);
}

Window* CreatePopup(const TRect& bounds, WindowSink* sink) {
  if (!sink) return nullptr;
  ErrorTrap trap;
  if (!OpenConnection()) return nullptr;
  Display* d = Conn().display;
  const unsigned long errorsBefore = ErrorTrap::Errors();
  const ::Window root = DefaultRootWindow(d);
  XWindowAttributes rootAttributes{};
  if (!XGetWindowAttributes(d, root, &rootAttributes)) {
    CloseConnectionIfUnused();
    return nullptr;
  }
  Window* w = Make(root, rootAttributes, true, bounds, sink);
  if (w) DecoratePopup(w);
  return Confirm(w, errorsBefore);
}

void Destroy(Window* window) {
  if (!Alive(window)) return;
  ErrorTrap trap;
  Connection& c = Conn();
  c.windows.erase(std::find(c.windows.begin(), c.windows.end(), window));
  if (c.dispatching == window) c.dispatching = nullptr;
  if (c.lastPressed == window) c.lastPressed = nullptr;
  Release(window);
  CloseConnectionIfUnused();
}

void SetBounds(Window* window, const TRect& bounds) {
  if (!Alive(window)) return;
  ErrorTrap trap;
  const bool resized = bounds.Width() != window->bounds.Width() ||
                       bounds.Height() != window->bounds.Height();
  window->bounds = bounds;
  XMoveResizeWindow(Conn().display, window->id, bounds.Left, bounds.Top, SizeOf(bounds.Width()),
                    SizeOf(bounds.Height()));
  if (window->popup) SetPopupHints(window);
  if (resized) MakeImage(window);
}

void SetVisible(Window* window, bool visible) {
  if (!Alive(window) || window->visible == visible) return;
  ErrorTrap trap;
  Display* d = Conn().display;
  window->visible = visible;
  if (window->popup) {
    if (visible) {
      XMapRaised(d, window->id);
    } else {
      XWithdrawWindow(d, window->id, DefaultScreen(d));
    }
  } else if (visible) {
    XMapWindow(d, window->id);
  } else {
    XUnmapWindow(d, window->id);
  }
}

void* NativeHandle(Window* window) {
  return window ? reinterpret_cast<void*>(static_cast<uintptr_t>(window->id)) : nullptr;
}

void Present(Window* window, const FrameView& frame, const TRect& area) {
  if (!Alive(window) || !frame.pixels || !window->image) return;
  const TRect clip = area.Intersect(
      TRect{0, 0, std::min(window->image->width, frame.width),
            std::min(window->image->height, frame.height)});
  if (clip.IsEmpty()) return;
  XImage* image = window->image;
  for (int y = clip.Top; y < clip.Bottom; ++y) {
    const uint32_t* src = frame.pixels + static_cast<ptrdiff_t>(y) * frame.stride;
    if (window->nativeRows) {
      uint32_t* dst = window->pixels.data() +
                      static_cast<ptrdiff_t>(y) * (image->bytes_per_line / 4);
      // A 32-bit window under a compositor would show a pixel of alpha 0 as a hole: its
      // alpha bits are set whatever the frame holds there.
      const auto opaque = static_cast<uint32_t>(window->layout.fill);
      for (int x = clip.Left; x < clip.Right; ++x) dst[x] = src[x] | opaque;
    } else {
      for (int x = clip.Left; x < clip.Right; ++x)
        XPutPixel(image, x, y, window->layout.Encode(src[x]));
    }
  }
  ErrorTrap trap;
  XPutImage(Conn().display, window->id, window->gc, image, clip.Left, clip.Top, clip.Left,
            clip.Top, static_cast<unsigned>(clip.Width()), static_cast<unsigned>(clip.Height()));
}

void SetPointerVisible(Window* window, bool visible) {
  if (!Alive(window)) return;
  const int before = window->pointerHidden;
  // A show without a hide before it must not leave the next hide without effect.
  window->pointerHidden = std::max(0, before + (visible ? -1 : 1));
  if ((before > 0) == (window->pointerHidden > 0)) return;
  ErrorTrap trap;
  Connection& c = Conn();
  if (window->pointerHidden > 0) {
    if (!c.invisible) {
      const char empty = 0;
      const Pixmap blank = XCreateBitmapFromData(c.display, window->id, &empty, 1, 1);
      XColor black{};
      c.invisible = XCreatePixmapCursor(c.display, blank, blank, &black, &black, 0, 0);
      XFreePixmap(c.display, blank);
    }
    XDefineCursor(c.display, window->id, c.invisible);
  } else {
    XUndefineCursor(c.display, window->id);
  }
}

void WarpPointer(Window* window, TPoint client) {
  if (!Alive(window)) return;
  ErrorTrap trap;
  Display* d = Conn().display;
  window->warps.Warped(NextRequest(d), client);
  XWarpPointer(d, None, window->id, 0, 0, 0, 0, client.X, client.Y);
}

void RequestKeyboardFocus(Window* window) {
  if (!Alive(window) || !window->visible) return;
  ErrorTrap trap;
  Display* d = Conn().display;
  // Focus on a window that is not viewable (ours mapped, but the host's still hidden) is an
  // error; ask only once the server shows it.
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(d, window->id, &attributes) || attributes.map_state != IsViewable)
    return;
  // Keys are selected before the focus moves, so none typed right after it is lost, and
  // given up again when the server did not move it (a round trip, on a press only).
  SelectKeys(window, true);
  XSetInputFocus(d, window->id, RevertToParent, CurrentTime);
  ::Window focus = 0;
  int revert = 0;
  XGetInputFocus(d, &focus, &revert);
  if (focus != window->id && !window->focused) SelectKeys(window, false);
}

TRect ScreenRect() {
  ErrorTrap trap;
  Display* d = Conn().display;
  Display* temporary = d ? nullptr : OpenDisplay();
  if (!d) d = temporary;
  if (!d) return TRect{0, 0, 1920, 1080};
  const int screen = DefaultScreen(d);
  TRect rect{0, 0, DisplayWidth(d, screen), DisplayHeight(d, screen)};
  // On several monitors the root spans them all, and its centre may fall between two: answer
  // the monitor of the panel that is opening the popup (or of the pointer).
  const std::vector<TRect> monitors = gui::x11::Monitors(d);
  if (!monitors.empty()) {
    const TPoint at = OpenerCentre(d, temporary ? nullptr : OpenerWindow());
    rect = monitors.front();
    for (const TRect& m : monitors)
      if (m.Contains(at)) rect = m;
  }
  if (temporary) XCloseDisplay(temporary);
  return rect;
}

void PumpEvents() {
  Connection& c = Conn();
  if (!c.display) return;
  ErrorTrap trap;
  // Only what is queued now: a stream of new events waits for the next idle, and the loop
  // never reaches a read that would wait.
  int budget = XPending(c.display);
  while (budget-- > 0 && c.display && XEventsQueued(c.display, QueuedAlready) > 0) {
    XEvent ev;
    XNextEvent(c.display, &ev);
    // A run of moves of one window is one move to where the pointer is now.
    while (ev.type == MotionNotify && XEventsQueued(c.display, QueuedAlready) > 0) {
      XEvent next;
      XPeekEvent(c.display, &next);
      if (next.type != MotionNotify || next.xmotion.window != ev.xmotion.window) break;
      // The merged move still counts towards where the core sees the next one.
      if (Window* w = Find(ev.xmotion.window)) MotionSeen(w, ev.xmotion);
      XNextEvent(c.display, &ev);
      --budget;
    }
    Dispatch(ev);
  }
}

}  // namespace gui::platform
