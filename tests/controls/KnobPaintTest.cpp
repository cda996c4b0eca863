// The knob's picture: the pointer where its geometry puts it, in the colours of the focus and
// enabled states, nothing outside the round shape, and composition only when needed.
#include <gtest/gtest.h>

#include "KnobFixture.h"

namespace {

// The pointer's pixels along the column or diagonal it runs on, as (x, y) in knob coordinates.
void ExpectColumn(const KnobOnPanel& k, int x, int fromY, int toY, TColor colour) {
  for (int y = fromY; y <= toY; ++y) {
    SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
    EXPECT_EQ(k.At(x, y), colour);
  }
}

}  // namespace

// At mid-range a 44-pixel knob's pointer is the segment from (22, 7) to (22, 17): the
// one-pixel highlight on column 22 (up to the end point), the core beside it on 21, the
// shadow's edges on 20 and 23, and the face beyond.
TEST(KnobPaint, MidRangePointerOfA44PixelKnob) {
  KnobOnPanel k;
  k.knob.SetValue(100);
  Application::ProcessMessages();
  ExpectColumn(k, 22, 7, 16, 0xFFFFFF);
  ExpectColumn(k, 21, 7, 16, 0xC0C0C0);
  ExpectColumn(k, 20, 7, 16, 0x808080);
  ExpectColumn(k, 23, 7, 16, 0x808080);
  for (int y = 7; y <= 16; ++y) {
    EXPECT_NE(k.At(19, y), 0x808080u);
    EXPECT_NE(k.At(24, y), 0x808080u);
  }
  EXPECT_NE(k.At(22, 20), 0xFFFFFFu);
}

// At the ends the pointer points to the lower left and the lower right.
TEST(KnobPaint, PointerAtTheEnds) {
  KnobOnPanel k;
  k.knob.SetValue(0);
  Application::ProcessMessages();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(k.At(12 + i, 32 - i), 0xFFFFFFu);
  k.knob.SetValue(200);
  Application::ProcessMessages();
  for (int i = 0; i < 7; ++i) EXPECT_EQ(k.At(32 - i, 32 - i), 0xFFFFFFu);
}

// The pointer's core and highlight are black while the knob is the active control, and
// darker greys while it is disabled.
TEST(KnobPaint, FocusAndEnabledColours) {
  const struct {
    bool focused, enabled;
    TColor core, highlight;
  } cases[] = {{false, true, 0xC0C0C0, 0xFFFFFF},
               {true, true, clBlack, clBlack},
               {false, false, 0x9F9F9F, 0xAFAFAF}};
  for (const auto& c : cases) {
    KnobOnPanel k;
    k.knob.SetValue(100);
    if (c.focused) k.knob.SetFocus();
    k.knob.SetEnabled(c.enabled);
    Application::ProcessMessages();
    EXPECT_EQ(k.At(21, 10), c.core);
    EXPECT_EQ(k.At(22, 10), c.highlight);
  }
}

// Outside the ellipse inset by Margin the panel shows through; a knob without a picture draws
// nothing at all.
TEST(KnobPaint, ShapeAndMissingPicture) {
  KnobOnPanel k;
  EXPECT_EQ(k.At(1, 1), KnobOnPanel::kPanel);
  EXPECT_EQ(k.At(22, 2), KnobOnPanel::kPanel);
  EXPECT_NE(k.At(22, 6), KnobOnPanel::kPanel);
  k.knob.SetMargin(8);
  Application::ProcessMessages();
  EXPECT_EQ(k.At(22, 6), KnobOnPanel::kPanel);

  KnobOnPanel bare(44, false);
  bare.knob.SetValue(100);
  Application::ProcessMessages();
  EXPECT_EQ(bare.At(22, 10), KnobOnPanel::kPanel);
}

// A paint at rest copies the cached image; a drag step composes one image and presents the
// knob's 44 by 44 pixels, nothing more.
TEST(KnobPaint, ComposesOnlyWhenNeeded) {
  KnobOnPanel k;
  EXPECT_EQ(k.knob.Compositions(), 1);
  k.knob.Repaint();
  k.knob.Repaint();
  EXPECT_EQ(k.knob.Compositions(), 1);
  EXPECT_FALSE(k.knob.NeedsRedraw());

  k.knob.SetValue(100);
  k.Press(22, 22);
  Application::ProcessMessages();
  const int before = k.knob.Compositions();
  const long pixels = k.panel.window->presentedPixels;
  k.panel.MoveBy(0, -2);
  EXPECT_EQ(k.knob.Value(), 101);
  EXPECT_EQ(k.knob.Compositions(), before + 1);
  EXPECT_EQ(k.panel.window->presentedPixels - pixels, 44 * 44);
  k.panel.Release();
}

// Writing a property with the value it already holds leaves the cached image standing; a new
// range composes once, since the angle follows it.
TEST(KnobPaint, UnchangedPropertiesComposeNothing) {
  KnobOnPanel k;
  k.knob.SetValue(80);
  Application::ProcessMessages();
  const int before = k.knob.Compositions();
  k.knob.SetMax(200);
  k.knob.SetMin(0);
  k.knob.SetValue(80);
  k.knob.SetRangeAngle(270);
  k.knob.SetGlyphList(&k.faces);
  k.knob.SetFraction(0.4f);
  Application::ProcessMessages();
  EXPECT_EQ(k.knob.Compositions(), before);
  EXPECT_EQ(k.changes, 1);

  k.knob.SetMax(400);
  Application::ProcessMessages();
  EXPECT_EQ(k.knob.Compositions(), before + 1);
}

// A Glyph at least 2 pixels high takes the place of the image list, drawn without the colour
// of its bottom-left pixel.
TEST(KnobPaint, GlyphBeforeImageList) {
  KnobOnPanel k;
  TBitmap glyph = guitest::Solid(44, 44, 0x00AA55);
  glyph.SetPixel(0, 43, guitest::kKey);
  glyph.SetPixel(30, 12, guitest::kKey);
  const TColor face = k.At(30, 12);
  k.knob.SetGlyph(glyph);
  Application::ProcessMessages();
  EXPECT_EQ(k.At(22, 36), 0x00AA55u);
  EXPECT_EQ(k.At(30, 12), face);  // the key leaves the former composition
  k.knob.SetGlyph(guitest::Solid(44, 1, 0x00AA55));
  Application::ProcessMessages();
  EXPECT_NE(k.At(22, 36), 0x00AA55u);
}
