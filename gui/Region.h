// The shape of a window: the whole rectangle, or the ellipse inscribed in a rectangle. A
// shaped window is drawn and receives input only inside its shape.
#pragma once

#include "GuiTypes.h"

class TWindowShape {
 public:
  TWindowShape() = default;
  // The ellipse inscribed in rect (client coordinates), holding the pixels whose centres lie
  // inside it, so that it never reaches the rectangle's right or bottom edge.
  static TWindowShape Ellipse(const TRect& rect) {
    TWindowShape s;
    s.elliptic_ = true;
    s.rect_ = rect;
    return s;
  }
  bool Elliptic() const { return elliptic_; }
  const TRect& Rect() const { return rect_; }

  // Whether the pixel (x, y) of a window of the given size lies inside the shape.
  bool Contains(int x, int y, int width, int height) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    if (!elliptic_) return true;
    const double rx = rect_.Width() / 2.0, ry = rect_.Height() / 2.0;
    if (rx <= 0 || ry <= 0) return false;
    const double dx = (x + 0.5 - (rect_.Left + rx)) / rx;
    const double dy = (y + 0.5 - (rect_.Top + ry)) / ry;
    return dx * dx + dy * dy <= 1.0;
  }
  friend bool operator==(const TWindowShape& a, const TWindowShape& b) {
    return a.elliptic_ == b.elliptic_ && (!a.elliptic_ || a.rect_ == b.rect_);
  }

 private:
  bool elliptic_ = false;
  TRect rect_;
};
