// Image lists: images cut from a strip by the given size and count, masks from the strip,
// the two drawing styles, and indices the list does not hold.
#include <gtest/gtest.h>

#include "GuiTestSupport.h"

using guitest::Solid;
using guitest::Strip;

namespace {
constexpr TColor kBack = 0x123456;
}

// Image i is the strip's part at x = i x Width, whatever the strip's shape suggests.
TEST(ImageList, CutsTheStripByTheGivenSizeAndCount) {
  TImageList list(4, 3);
  list.AddStrip(Strip(4, 3, {0xAA0000, 0x00AA00, 0x0000AA}), 2);
  EXPECT_EQ(list.Count(), 2);
  for (int i = 0; i < 2; ++i) {
    TBitmap out;
    ASSERT_TRUE(list.GetBitmap(i, out));
    EXPECT_EQ(out.Width(), 4);
    EXPECT_EQ(out.Pixel(1, 1) & 0xFFFFFFu, i == 0 ? 0xAA0000u : 0x00AA00u);
  }
  TBitmap untouched = Solid(1, 1, 0x777777);
  EXPECT_FALSE(list.GetBitmap(2, untouched));
  EXPECT_EQ(untouched.Pixel(0, 0) & 0xFFFFFFu, 0x777777u);
}

// An index outside the list draws nothing and raises nothing.
TEST(ImageList, IndexOutsideTheListDrawsNothing) {
  TImageList list(4, 4);
  list.AddStrip(Strip(4, 4, {0xAA0000}), 1);
  for (int index : {-1, 1, 1000}) {
    TBitmap b = Solid(6, 6, kBack);
    list.Draw(b.Canvas(), 1, 1, index);
    list.Draw(b.Canvas(), 1, 1, index, dsTransparent);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) EXPECT_EQ(b.Pixel(x, y) & 0xFFFFFFu, kBack);
  }
}

// Masked pixels stay as they were in the transparent style and in the normal style without a
// background colour; the normal style with one fills them with it.
TEST(ImageList, DrawingStylesAndMasks) {
  TBitmap strip = Strip(3, 3, {0x00FF00, 0x0000FF});
  strip.SetPixel(1, 1, 0xFF00FF);  // image 0's centre in the key colour
  strip.SetPixel(0, 2, 0xFF00FF);  // the strip's bottom-left pixel names the key
  TImageList list(3, 3);
  list.AddStrip(strip, 2, TMaskSource::BottomLeft);

  const struct {
    TColor bk;
    TDrawingStyle style;
    TColor centre;
  } cases[] = {{clNone, dsNormal, kBack}, {clNone, dsTransparent, kBack},
               {0x999999, dsNormal, 0x999999}, {0x999999, dsTransparent, kBack}};
  for (const auto& c : cases) {
    list.SetBkColor(c.bk);
    TBitmap b = Solid(3, 3, kBack);
    list.Draw(b.Canvas(), 0, 0, 0, c.style);
    EXPECT_EQ(b.Pixel(1, 1) & 0xFFFFFFu, c.centre);
    EXPECT_EQ(b.Pixel(2, 1) & 0xFFFFFFu, 0x101010u);  // the frame is opaque
  }
  // An opaque list ignores the key.
  TImageList opaque(3, 3);
  opaque.AddStrip(strip, 1, TMaskSource::Opaque);
  TBitmap b = Solid(3, 3, kBack);
  opaque.Draw(b.Canvas(), 0, 0, 0);
  EXPECT_EQ(b.Pixel(1, 1) & 0xFFFFFFu, 0xFF00FFu);
}

// A 32-bit strip's alpha channel becomes the mask, blending at partial coverage.
TEST(ImageList, AlphaStripBlends) {
  TBitmap strip(2, 1, pf32bit);
  strip.SetPixel(0, 0, 0xFFFFFF, 0);
  strip.SetPixel(1, 0, 0xFFFFFF, 128);
  TImageList list(2, 1);
  list.AddStrip(strip, 1);
  TBitmap b = Solid(2, 1, clBlack);
  list.Draw(b.Canvas(), 0, 0, 0, dsTransparent);
  EXPECT_EQ(b.Pixel(0, 0) & 0xFFFFFFu, clBlack);
  EXPECT_EQ(b.Pixel(1, 0) & 0xFFFFFFu, 0x808080u);
}
