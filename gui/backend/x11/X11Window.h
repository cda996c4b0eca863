// The X11 backend's own state: one native window (its id, backing image and input
// bookkeeping), the pixel layout of its visual, and hooks for tests that play the host.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <vector>

#include "DoubleClick.h"
#include "Platform.h"

namespace gui::x11 {

// How a visual stores a 0xAARRGGBB pixel: the position and width of each channel's mask.
// Bits of the pixel's depth outside the three masks (a 32-bit visual's alpha) are set, so
// windows of such visuals show the frame opaque.
struct PixelLayout {
  int redShift = 16, redBits = 8;
  int greenShift = 8, greenBits = 8;
  int blueShift = 0, blueBits = 8;
  unsigned long fill = 0;  // the bits outside the masks that are set in every pixel

  static PixelLayout FromMasks(unsigned long red, unsigned long green, unsigned long blue,
                               int depth);
  unsigned long Encode(uint32_t argb) const;
  // True when Encode is the identity on the low 24 bits: rows are then copied as they are,
  // with only the fill bits set.
  bool IsNative() const {
    return redShift == 16 && redBits == 8 && greenShift == 8 && greenBits == 8 &&
           blueShift == 0 && blueBits == 8;
  }
};

// A warp of the pointer is carried out by the server whenever it reaches the request, while
// the hand goes on moving the pointer: events made before it still report the old place, and
// a run of them merged with the warp's own move would lose the hand's movement. So pointer
// positions reach the core as the core expects them after its warps: the place it warped to
// plus every movement the server reported since, whatever the order in which warps and moves
// met in the server. Each event's serial tells which warps the server had done before it.
class WarpTracker {
 public:
  // A warp to `target` sent as the request of this serial.
  void Warped(unsigned long serial, TPoint target);
  // The position the core is to see for an event the server made at `server`, its serial
  // being the last request the server had done then; `held` when a button was down.
  TPoint Seen(unsigned long serial, TPoint server, bool held);

 private:
  struct Pending {
    unsigned long serial;
    TPoint target;
  };
  std::vector<Pending> pending_;  // in the order sent
  TPoint server_;                 // where the server had the pointer at its latest event
  TPoint core_;                   // where the core takes it to be
  bool known_ = false;            // server_ holds a place the server reported or warped to
};

// The key symbol of a press translated to the virtual-key code the core expects; 0 for a
// key it has no code for.
Word VirtualKey(KeySym keysym);

// The monitors the screen spans, where the system can tell them (else none).
std::vector<TRect> Monitors(Display* display);

// For tests that act as the host: our display connection (nullptr while no window of ours
// exists), and a round trip on it under our error trap, after which the server has done
// everything we asked and every event it had for us is in our queue.
Display* Connection();
void RoundTrip();

}  // namespace gui::x11

namespace gui::platform {

struct Window {
  ::Window id = 0;
  bool popup = false;
  TRect bounds;              // in the parent's client coordinates, or on the screen for a popup
  WindowSink* sink = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
  Colormap ownColormap = 0;  // made for the window when its visual is not the parent's
  GC gc = nullptr;
  gui::x11::PixelLayout layout;
  bool nativeRows = false;   // the image stores frame pixels as they are
  XImage* image = nullptr;   // over `pixels`, the size of the window
  std::vector<uint32_t> pixels;
  bool visible = false;
  bool focused = false;
  bool keysSelected = false;  // key presses are selected (while the window has the focus)
  int pointerHidden = 0;     // hide calls not yet matched by a show
  TShiftState buttons = 0;   // buttons pressed in this window and not yet released
  TRect pendingExpose;       // areas of an expose series not yet delivered
  gui::DoubleClickTracker clicks;
  gui::x11::WarpTracker warps;
};

}  // namespace gui::platform
