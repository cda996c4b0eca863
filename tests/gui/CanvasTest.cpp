// The canvas: where pen strokes land for each width, what the pen modes do to the picture,
// and drawing a bitmap opaque or without its transparent colour.
#include <gtest/gtest.h>

#include <set>

#include "Bitmap.h"

namespace {

constexpr TColor kBack = 0x336699;

TBitmap Back(int w, int h) {
  TBitmap b(w, h);
  b.Canvas().Brush.Color = kBack;
  b.Canvas().FillRect(TRect{0, 0, w, h});
  return b;
}

std::set<int> InkedColumns(const TBitmap& b, int row) {
  std::set<int> xs;
  for (int x = 0; x < b.Width(); ++x)
    if ((b.Pixel(x, row) & 0xFFFFFFu) != kBack) xs.insert(x);
  return xs;
}

}  // namespace

// A one-pixel pen stops before the end point, so joined strokes do not overlap.
TEST(Canvas, ThinLineLeavesOutItsEndPoint) {
  TBitmap b = Back(8, 8);
  TCanvas& c = b.Canvas();
  c.Pen.Color = clWhite;
  c.MoveTo(1, 1);
  c.LineTo(5, 1);
  c.MoveTo(0, 3);
  c.LineTo(3, 6);
  EXPECT_EQ(InkedColumns(b, 1), (std::set<int>{1, 2, 3, 4}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(b.Pixel(i, 3 + i) & 0xFFFFFFu, clWhite);
  EXPECT_EQ(b.Pixel(3, 6) & 0xFFFFFFu, kBack);
  EXPECT_EQ(c.PenPos(), (TPoint{3, 6}));
}

// A pen of width w spans exactly w pixels across a straight stroke, even widths leaning to
// the left of the line's pixel column.
TEST(Canvas, WidePenSpansItsWidth) {
  const struct {
    int width;
    std::set<int> columns;
  } cases[] = {{1, {10}}, {2, {9, 10}}, {3, {9, 10, 11}}, {4, {8, 9, 10, 11}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    TBitmap b = Back(20, 20);
    b.Canvas().Pen.Width = c.width;
    b.Canvas().Pen.Color = clWhite;
    b.Canvas().MoveTo(10, 3);
    b.Canvas().LineTo(10, 15);
    EXPECT_EQ(InkedColumns(b, 9), c.columns);
    // The ends are round: the stroke reaches past them by less than half the width.
    EXPECT_TRUE(InkedColumns(b, 3 - c.width / 2 - 1).empty());
    EXPECT_TRUE(InkedColumns(b, 15 + c.width / 2 + 1).empty());
  }
}

// Copy sets the pen colour, mask keeps pen AND picture, merge makes pen OR picture.
TEST(Canvas, PenModesCombineWithThePicture) {
  const struct {
    TPenMode mode;
    TColor pen;
    TColor result;
  } cases[] = {{pmCopy, 0xF5F5F5, 0xF5F5F5}, {pmMask, 0xF0F0F0, 0x306090}, {pmMerge, 0x080808, 0x3B6E99}};
  for (const auto& c : cases) {
    TBitmap b = Back(6, 6);
    b.Canvas().Pen = TPen{c.pen, 2, c.mode};
    b.Canvas().MoveTo(1, 3);
    b.Canvas().LineTo(5, 3);
    EXPECT_EQ(b.Pixel(3, 3) & 0xFFFFFFu, c.result);
  }
}

// A transparent bitmap leaves out the colour of its bottom-left pixel, or the one fixed for it.
TEST(Canvas, DrawLeavesOutTheTransparentColour) {
  TBitmap glyph(2, 2);
  glyph.SetPixel(0, 0, 0x111111);
  glyph.SetPixel(1, 0, 0x00FF00);
  glyph.SetPixel(0, 1, 0x00FF00);  // bottom-left: the key
  glyph.SetPixel(1, 1, 0x222222);

  TBitmap opaque = Back(4, 4);
  opaque.Canvas().Draw(1, 1, glyph);
  EXPECT_EQ(opaque.Pixel(2, 1) & 0xFFFFFFu, 0x00FF00u);

  glyph.SetTransparent(true);
  TBitmap keyed = Back(4, 4);
  keyed.Canvas().Draw(1, 1, glyph);
  EXPECT_EQ(keyed.Pixel(1, 1) & 0xFFFFFFu, 0x111111u);
  EXPECT_EQ(keyed.Pixel(2, 1) & 0xFFFFFFu, kBack);
  EXPECT_EQ(keyed.Pixel(1, 2) & 0xFFFFFFu, kBack);
  EXPECT_EQ(keyed.Pixel(2, 2) & 0xFFFFFFu, 0x222222u);

  glyph.SetTransparentColor(0x111111);
  TBitmap fixed = Back(4, 4);
  fixed.Canvas().Draw(1, 1, glyph);
  EXPECT_EQ(fixed.Pixel(1, 1) & 0xFFFFFFu, kBack);
  EXPECT_EQ(fixed.Pixel(2, 1) & 0xFFFFFFu, 0x00FF00u);
}

// A narrowed canvas draws only inside its rectangle, in its own coordinates.
TEST(Canvas, NarrowedCanvasClipsAndMovesTheOrigin) {
  TBitmap b = Back(10, 10);
  TCanvas part = b.Canvas().Narrowed(TRect{2, 2, 5, 5});
  part.Brush.Color = clWhite;
  part.FillRect(TRect{-5, -5, 50, 50});
  EXPECT_EQ(InkedColumns(b, 1), (std::set<int>{}));
  EXPECT_EQ(InkedColumns(b, 3), (std::set<int>{2, 3, 4}));
  EXPECT_EQ(InkedColumns(b, 5), (std::set<int>{}));
  EXPECT_EQ(part.Pixel(0, 0), clWhite);
}
