// Double-click detection for backends whose window system reports only single presses:
// the same button pressed again within the time and distance the original platform uses.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "GuiTypes.h"

namespace gui {

class DoubleClickTracker {
 public:
  static constexpr uint32_t kTimeMs = 500;  // the platform's default double-click time
  static constexpr int kDistance = 2;       // half of its 4 by 4 pixel double-click box

  // Answers whether a press at timeMs (any monotonic millisecond clock) completes a double
  // click. A double click consumes the first press, so a third quick press starts anew.
  bool Press(TMouseButton button, TPoint at, uint32_t timeMs) {
    const bool doubleClick = armed_ && button == button_ && timeMs - time_ <= kTimeMs &&
                             std::abs(at.X - at_.X) <= kDistance &&
                             std::abs(at.Y - at_.Y) <= kDistance;
    armed_ = !doubleClick;
    button_ = button;
    at_ = at;
    time_ = timeMs;
    return doubleClick;
  }
  void Reset() { armed_ = false; }

 private:
  bool armed_ = false;
  TMouseButton button_ = mbLeft;
  TPoint at_;
  uint32_t time_ = 0;
};

}  // namespace gui
