// The glyph switch: the image chosen for every list size and kind, and through injected input
// the press and click sequence, Hold, release outside, double click, the disabled look and
// bitmap mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GSwitch.h"
#include "GuiTestSupport.h"

using glyph::SwitchImageIndex;
using glyph::SwitchKind;

TEST(SwitchImage, IndexByListSizeKindPressAndState) {
  const struct {
    int count;
    SwitchKind kind;
    int off, on, downOff, downOn;
  } cases[] = {
      {3, SwitchKind::Switch, 0, 2, 1, 1}, {4, SwitchKind::Switch, 0, 2, 1, 3},
      {2, SwitchKind::Switch, 0, 1, 0, 1}, {1, SwitchKind::Switch, 0, 1, 0, 1},
      {5, SwitchKind::Switch, 0, 1, 0, 1}, {3, SwitchKind::Button, 0, 0, 1, 1},
      {4, SwitchKind::Button, 0, 0, 1, 1}, {2, SwitchKind::Button, 0, 0, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " images, kind " << static_cast<int>(c.kind));
    EXPECT_EQ(SwitchImageIndex(c.count, c.kind, false, false), c.off);
    EXPECT_EQ(SwitchImageIndex(c.count, c.kind, false, true), c.on);
    EXPECT_EQ(SwitchImageIndex(c.count, c.kind, true, false), c.downOff);
    EXPECT_EQ(SwitchImageIndex(c.count, c.kind, true, true), c.downOn);
  }
}

namespace {

const std::vector<TColor> kImages = {0x200000, 0x002000, 0x000020, 0x202000};

struct SwitchOnPanel {
  explicit SwitchOnPanel(int images = 3) : panel(80, 80), list(28, 44) {
    list.AddStrip(guitest::Strip(28, 44, kImages), images);
    sw.SetParent(&panel.form);
    sw.SetBounds(10, 10, 28, 44);
    sw.SetGlyphList(&list);
    sw.OnChange = [this](TObject*) { log.push_back("change"); };
    sw.OnClick = [this](TObject*) { log.push_back("click"); };
    sw.OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("up"); };
    panel.Show();
  }
  // The image the switch shows, read from its centre pixel.
  int Shown() const {
    const TColor c = panel.At(24, 32);
    for (size_t i = 0; i < kImages.size(); ++i)
      if (c == kImages[i]) return static_cast<int>(i);
    return -1;
  }
  guitest::Panel panel;
  TImageList list;
  TGlyphSwitch sw;
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

}  // namespace

// A click on an off switch with three images shows image 1 while pressed and 2 after;
// OnChange comes before OnClick, both before OnMouseUp.
TEST(GlyphSwitch, ClickTogglesInTheOrderOfEvents) {
  SwitchOnPanel s;
  EXPECT_EQ(s.Shown(), 0);
  s.panel.Press(20, 20);
  EXPECT_EQ(s.Shown(), 1);
  EXPECT_TRUE(s.sw.Down());
  s.panel.Release();
  EXPECT_EQ(s.Shown(), 2);
  EXPECT_TRUE(s.sw.State());
  EXPECT_EQ(s.log, (Log{"change", "click", "up"}));
}

// State by code: the other value fires OnChange once and repaints; the same value nothing.
TEST(GlyphSwitch, StateByCode) {
  SwitchOnPanel s;
  s.sw.SetState(true);
  s.sw.SetState(true);
  Application::ProcessMessages();
  EXPECT_EQ(s.log, (Log{"change"}));
  EXPECT_EQ(s.Shown(), 2);
}

// Hold: the click shows the pressed image and fires OnClick, but State stays.
TEST(GlyphSwitch, HoldKeepsTheState) {
  SwitchOnPanel s;
  s.sw.SetHold(true);
  s.panel.Press(20, 20);
  EXPECT_EQ(s.Shown(), 1);
  s.panel.Release();
  EXPECT_EQ(s.Shown(), 0);
  EXPECT_FALSE(s.sw.State());
  EXPECT_EQ(s.log, (Log{"click", "up"}));
}

// Pressing, moving out and releasing there cancels the click; a double click toggles once.
TEST(GlyphSwitch, ReleaseOutsideAndDoubleClick) {
  SwitchOnPanel s;
  s.panel.Press(20, 20);
  s.panel.MoveTo(70, 70);
  s.panel.Release();
  EXPECT_FALSE(s.sw.State());
  EXPECT_FALSE(s.sw.Down());
  EXPECT_EQ(s.Shown(), 0);
  EXPECT_EQ(s.log, (Log{"up"}));
  s.log.clear();
  s.panel.DoubleClick(20, 20);
  EXPECT_TRUE(s.sw.State());
  EXPECT_EQ(s.log, (Log{"change", "click", "up", "up"}));
}

// Four images add the pressed-while-on picture; a one-image list has no On image, so the
// untouched off-screen bitmap (black) shows.
TEST(GlyphSwitch, ListSizesOnScreen) {
  SwitchOnPanel four(4);
  four.sw.SetState(true);
  four.panel.Press(20, 20);
  EXPECT_EQ(four.Shown(), 3);
  four.panel.Release();
  EXPECT_EQ(four.Shown(), 0);

  SwitchOnPanel one(1);
  one.sw.SetState(true);
  Application::ProcessMessages();
  EXPECT_EQ(one.panel.At(24, 32), clBlack);
}

// Disabled and on: image 0 in image-list mode, but OnGlyph in bitmap mode; a disabled switch
// takes no clicks.
TEST(GlyphSwitch, DisabledLookAndInput) {
  SwitchOnPanel s;
  s.sw.SetState(true);
  s.sw.SetEnabled(false);
  Application::ProcessMessages();
  EXPECT_EQ(s.Shown(), 0);
  s.panel.Click(20, 20);
  EXPECT_TRUE(s.sw.State());

  s.sw.SetGlyphList(nullptr);
  s.sw.SetOnGlyph(guitest::Solid(28, 44, kImages[3]));
  Application::ProcessMessages();
  EXPECT_EQ(s.Shown(), 3);
}

// Bitmap mode shows DownGlyph while pressed only when it is wider than one pixel; glyphs
// take the Transparent setting that holds when they are assigned.
TEST(GlyphSwitch, BitmapMode) {
  SwitchOnPanel s;
  s.sw.SetGlyphList(nullptr);
  s.sw.SetOffGlyph(guitest::Solid(28, 44, kImages[0]));
  s.sw.SetOnGlyph(guitest::Solid(28, 44, kImages[2]));
  s.sw.SetDownGlyph(guitest::Solid(1, 44, kImages[1]));
  s.panel.Press(20, 20);
  EXPECT_EQ(s.Shown(), 0);
  s.panel.Release();
  EXPECT_EQ(s.Shown(), 2);
  s.sw.SetDownGlyph(guitest::Solid(28, 44, kImages[1]));
  s.panel.Press(20, 20);
  EXPECT_EQ(s.Shown(), 1);
  s.panel.Release();
  EXPECT_FALSE(s.sw.DownGlyph().Transparent());
  s.sw.SetTransparent(true);
  EXPECT_FALSE(s.sw.DownGlyph().Transparent());
  s.sw.SetDownGlyph(guitest::Solid(28, 44, kImages[1]));
  EXPECT_TRUE(s.sw.DownGlyph().Transparent());
}

// A button shows only the press, and still toggles its state.
TEST(GlyphSwitch, ButtonKind) {
  SwitchOnPanel s;
  s.sw.SetKind(skButton);
  s.panel.Click(20, 20);
  EXPECT_TRUE(s.sw.State());
  EXPECT_EQ(s.Shown(), 0);
}
