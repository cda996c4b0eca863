// TImage: a windowless picture control showing a bitmap at its top-left corner; panels use it
// for their background (aligned to the client area) and for caption strips.
#pragma once

#include "Bitmap.h"
#include "Controls.h"

class TImage : public TGraphicControl {
 public:
  TImage() { SetControlStyle(ControlStyle() | csCaptureMouse | csClickEvents | csDoubleClicks); }

  // The picture; after changing it in place, Invalidate or Repaint the image.
  TBitmap& Picture() { return FPicture; }
  const TBitmap& Picture() const { return FPicture; }
  void SetPicture(const TBitmap& picture) {
    FPicture.Assign(picture);
    Invalidate();
  }
  // Draws the picture leaving out its transparent colour (the bottom-left pixel's).
  bool Transparent() const { return FPicture.Transparent(); }
  void SetTransparent(bool on) {
    FPicture.SetTransparent(on);
    Invalidate();
  }

 protected:
  void Paint() override { Canvas().Draw(0, 0, FPicture); }

 private:
  TBitmap FPicture;
};
