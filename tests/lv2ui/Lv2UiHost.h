// Plays an LV2 host for a built UI library: loads build/lv2/<name>.lv2/<name>_ui.so, gives it a
// top-level window of its own display connection as ui:parent, records the size it announces,
// the port writes and the touch notices, sends port events, runs the idle interface and sends
// input to the panel through the X server. Ready() is false without a display.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <lv2/ui/ui.h>

struct PortWrite {
  uint32_t port;
  float value;
  size_t touchesBefore;  // the touch notices the host had when the write came
};
struct TouchNotice {
  uint32_t port;
  bool grabbed;
};

class Lv2UiHost {
 public:
  struct Offer {
    bool parent = true;
    bool touch = true;
  };
  explicit Lv2UiHost(const std::string& name) : Lv2UiHost(name, Offer{}) {}
  Lv2UiHost(const std::string& name, Offer offer);
  ~Lv2UiHost();
  Lv2UiHost(const Lv2UiHost&) = delete;
  Lv2UiHost& operator=(const Lv2UiHost&) = delete;

  bool HasDisplay() const { return display_ != nullptr; }
  const LV2UI_Descriptor* Descriptor() const { return descriptor_; }
  LV2UI_Handle Ui() const { return ui_; }
  unsigned long Widget() const { return widget_; }
  int AnnouncedWidth() const { return announcedWidth_; }
  int AnnouncedHeight() const { return announcedHeight_; }
  // The widget's size and place in the parent, as the X server has them.
  bool WidgetGeometry(int& x, int& y, int& width, int& height) const;

  void PortEvent(uint32_t port, float value);
  // The idle interface, a few times, with the X server given time to deliver.
  void Idle(int rounds = 10);
  // A press and release of the left button at a point of the panel (or of another window of
  // the UI, such as its about box), then idle.
  void Click(int x, int y) { ClickIn(widget_, x, y); }
  void ClickIn(unsigned long window, int x, int y);
  // The windows on the screen, in stacking order.
  std::vector<unsigned long> TopLevelWindows() const;
  // Closes the UI as a host does; the host's window stays.
  void Cleanup();
  // Presses the left button at a point of the panel, moves the pointer up by so many pixels a
  // pixel at a time, and releases it.
  void DragUp(int x, int y, int pixels) {
    Press(x, y);
    DragHeldUp(pixels);
    Release(x, y);
  }
  // The parts of a drag: the press, the moves with the button held, the release.
  void Press(int x, int y);
  void DragHeldUp(int pixels);
  void Release(int x, int y);
  // A digest of what the parent window shows in a rectangle, to tell pictures apart.
  uint64_t ShownArea(int x, int y, int width, int height) const;

  std::vector<PortWrite> writes;
  std::vector<TouchNotice> touches;

 private:
  static void Write(LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t protocol,
                    const void* buffer);
  static int Resize(LV2UI_Feature_Handle handle, int width, int height);
  static void Touch(LV2UI_Feature_Handle handle, uint32_t port, bool grabbed);
  void SendButton(unsigned long window, int type, int x, int y);

  void* library_ = nullptr;
  const LV2UI_Descriptor* descriptor_ = nullptr;
  const LV2UI_Idle_Interface* idle_ = nullptr;
  void* display_ = nullptr;  // the Xlib Display, kept opaque so tests need not include Xlib
  unsigned long parent_ = 0;
  unsigned long widget_ = 0;
  LV2UI_Handle ui_ = nullptr;
  LV2UI_Resize resize_{};
  LV2UI_Touch touch_{};
  int announcedWidth_ = 0;
  int announcedHeight_ = 0;
  unsigned long time_ = 0;
};
