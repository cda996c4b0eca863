// The about form and the hot-corner test.
#include "AboutBox.h"

namespace {
constexpr int kCornerHeight = 55;
constexpr int kLeftCornerWidth = 70;
}  // namespace

TAboutForm::TAboutForm(const TBitmap& picture) {
  SetBorderStyle(bsNone);
  SetPosition(poScreenCenter);
  SetClientWidth(kSize);
  SetClientHeight(kSize);
  Image1.SetParent(this);
  Image1.SetBounds(0, 0, kSize, kSize);
  Image1.SetPicture(picture);
  // The picture covers the whole client area, so a click anywhere on it closes the form.
  Image1.OnClick = [this](TObject* sender) { Image1Click(sender); };
}

void TAboutForm::Image1Click(TObject* /*Sender*/) { Close(); }

// Both bounds of the middle span are outside the corners: with width 400 and rightMargin 50, x
// from 70 to 350 fails.
bool InAboutCorner(int x, int y, int width, int height, int rightMargin) {
  if (y <= height - kCornerHeight) return false;
  return !(x >= kLeftCornerWidth && x <= width - rightMargin);
}
