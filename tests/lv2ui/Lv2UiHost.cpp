// The LV2 host of the UI tests.
#include "Lv2UiHost.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
// Opens a plug-in's UI library in a real X window and acts as both its host and its user. The
// constructor loads the library, connects to the display, makes the parent window and instantiates
// the UI; if a step fails it returns early and the destructor releases what was made. Input goes
// out as X events and pointer moves, and Idle gives the UI time to handle them. What the UI
// reports comes back through the static callbacks, which record it for the tests.
Display* AsDisplay(void* d) { return static_cast<Display*>(d); }
// The panels' largest size: the parent is made that big, as a host's plug-in window would be.
constexpr unsigned kParentWidth = 567;
constexpr unsigned kParentHeight = 198;
}  // namespace

Lv2UiHost::Lv2UiHost(const std::string& name, Offer offer) {
  const std::string path = std::string(FX_LV2_DIR) + "/" + name + ".lv2/" + name + "_ui.so";
  library_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library_) return;
  auto entry = reinterpret_cast<LV2UI_DescriptorFunction>(dlsym(library_, "lv2ui_descriptor"));
  descriptor_ = entry ? entry(0) : nullptr;
  // Without a DISPLAY there is nothing to wait for, so the retries below, about a second in all
  // (50 times 20 ms), are not spent.
  if (!descriptor_ || !std::getenv("DISPLAY")) return;
  // A busy server refuses a connection now and then; a missing one never comes.
  Display* display = nullptr;
  for (int attempt = 0; attempt < 50 && !display; ++attempt) {
    display = XOpenDisplay(nullptr);
    if (!display) usleep(20000);
  }
  if (!display) return;
  display_ = display;
  parent_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, kParentWidth, kParentHeight, 0, 0, 0);
  XMapWindow(display, parent_);
  // Waits until the server has the parent window, since a UI with a connection of its own could
  // otherwise name it too early.
  XSync(display, False);

  idle_ = static_cast<const LV2UI_Idle_Interface*>(descriptor_->extension_data(LV2_UI__idleInterface));
  // These are members because the UI may call them long after this constructor, and they are
  // filled in before instantiate, which may already ask for a size.
  resize_ = {this, Resize};
  touch_ = {this, Touch};
  const LV2_Feature parentFeature = {LV2_UI__parent, reinterpret_cast<void*>(parent_)};
  const LV2_Feature resizeFeature = {LV2_UI__resize, &resize_};
  const LV2_Feature touchFeature = {LV2_UI__touch, &touch_};
  std::vector<const LV2_Feature*> features{&resizeFeature};
  if (offer.parent) features.push_back(&parentFeature);
  if (offer.touch) features.push_back(&touchFeature);
  features.push_back(nullptr);
  const std::string uri = "urn:fx-plugin-family:" + name;
  LV2UI_Widget widget = nullptr;
  ui_ = descriptor_->instantiate(descriptor_, uri.c_str(), FX_LV2_DIR, Write, this, &widget, features.data());
  widget_ = reinterpret_cast<uintptr_t>(widget);
  if (ui_) Idle();
}

// The UI goes first, while its parent window, the display and its code still exist; the library is
// closed last.
Lv2UiHost::~Lv2UiHost() {
  Cleanup();
  if (display_) {
    XDestroyWindow(AsDisplay(display_), parent_);
    XCloseDisplay(AsDisplay(display_));
  }
  if (library_) dlclose(library_);
}

// True only if the widget is a direct child of the parent window and viewable. The position is
// relative to the parent.
bool Lv2UiHost::WidgetGeometry(int& x, int& y, int& width, int& height) const {
  ::Window root = 0, up = 0, *children = nullptr;
  unsigned count = 0;
  XQueryTree(AsDisplay(display_), static_cast<::Window>(widget_), &root, &up, &children, &count);
  if (children) XFree(children);
  if (up != parent_) return false;
  XWindowAttributes a{};
  if (!XGetWindowAttributes(AsDisplay(display_), static_cast<::Window>(widget_), &a)) return false;
  x = a.x, y = a.y, width = a.width, height = a.height;
  return a.map_state == IsViewable;
}

void Lv2UiHost::PortEvent(uint32_t port, float value) {
  descriptor_->port_event(ui_, port, sizeof value, 0, &value);
}

// Clearing ui_ lets a test call this before the destructor does so again.
void Lv2UiHost::Cleanup() {
  if (ui_) descriptor_->cleanup(ui_);
  ui_ = nullptr;
  if (display_) XSync(AsDisplay(display_), False);
}

std::vector<unsigned long> Lv2UiHost::TopLevelWindows() const {
  ::Window root = 0, up = 0, *children = nullptr;
  unsigned count = 0;
  XQueryTree(AsDisplay(display_), DefaultRootWindow(AsDisplay(display_)), &root, &up, &children, &count);
  std::vector<unsigned long> windows(children, children + count);
  if (children) XFree(children);
  return windows;
}

void Lv2UiHost::Idle(int rounds) {
  for (int i = 0; i < rounds; ++i) {
    // Brings events sent so far to the server before the UI looks for them.
    XSync(AsDisplay(display_), False);
    if (idle_ && ui_) idle_->idle(ui_);
    usleep(5000);
  }
}

void Lv2UiHost::SendButton(unsigned long window, int type, int x, int y) {
  XEvent event{};
  event.xbutton.type = type;
  event.xbutton.display = AsDisplay(display_);
  event.xbutton.window = window;
  event.xbutton.root = DefaultRootWindow(AsDisplay(display_));
  event.xbutton.x = x;
  event.xbutton.y = y;
  event.xbutton.button = Button1;
  // X gives the buttons held just before the event: none for a press, the first button for its
  // release.
  event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
  event.xbutton.same_screen = True;
  // Far apart in time, so two clicks never make a double click.
  time_ += 1000;
  event.xbutton.time = time_;
  XSendEvent(AsDisplay(display_), window, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
}

void Lv2UiHost::ClickIn(unsigned long window, int x, int y) {
  SendButton(window, ButtonPress, x, y);
  Idle();
  SendButton(window, ButtonRelease, x, y);
  Idle();
}

void Lv2UiHost::Press(int x, int y) {
  // The pointer itself moves, as a user's would; the press that starts a drag is sent.
  XWarpPointer(AsDisplay(display_), None, widget_, 0, 0, 0, 0, x, y);
  Idle();
  SendButton(widget_, ButtonPress, x, y);
  Idle();
}

void Lv2UiHost::DragHeldUp(int pixels) {
  for (int i = 0; i < pixels; ++i) {
    // With no destination window the move is relative, here one pixel up. Single steps with idle
    // rounds between let the UI follow each one: 10 pixels make 10 moves and 20 rounds.
    XWarpPointer(AsDisplay(display_), None, None, 0, 0, 0, 0, 0, -1);
    Idle(2);
  }
  Idle();
}

void Lv2UiHost::Release(int x, int y) {
  SendButton(widget_, ButtonRelease, x, y);  // the knob keeps the pointer where the drag began
  Idle();
}

uint64_t Lv2UiHost::ShownArea(int x, int y, int width, int height) const {
  XImage* image = XGetImage(AsDisplay(display_), parent_, x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return 0;
  uint64_t digest = 1469598103934665603ull;  // FNV-1a over the pixels
  for (int row = 0; row < height; ++row)
    for (int col = 0; col < width; ++col) {
      // The mask drops the bits above 24-bit colour. Each pixel is mixed in before the
      // multiplication, so the same pixels in another order give another digest.
      digest ^= XGetPixel(image, col, row) & 0xFFFFFF;
      digest *= 1099511628211ull;
    }
  XDestroyImage(image);
  return digest;
}

void Lv2UiHost::Write(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t protocol,
                      const void* buffer) {
  auto* host = static_cast<Lv2UiHost*>(controller);
  if (protocol != 0 || size != sizeof(float)) return;
  float value;
  std::memcpy(&value, buffer, sizeof value);
  // The number of touches so far places the write among them: after a first grab it is 1, after
  // the release 2.
  host->writes.push_back({port, value, host->touches.size()});
}

int Lv2UiHost::Resize(LV2UI_Feature_Handle handle, int width, int height) {
  auto* host = static_cast<Lv2UiHost*>(handle);
  host->announcedWidth_ = width;
  host->announcedHeight_ = height;
  return 0;
}

void Lv2UiHost::Touch(LV2UI_Feature_Handle handle, uint32_t port, bool grabbed) {
  static_cast<Lv2UiHost*>(handle)->touches.push_back({port, grabbed});
}
