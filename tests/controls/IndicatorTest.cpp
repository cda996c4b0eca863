// The image indicator: its image drawn transparently over the parent at its top-left corner,
// and nothing for an index outside the list or without a list.
#include <gtest/gtest.h>

#include "ExtCtrls.h"
#include "GlyphIL.h"
#include "GuiTestSupport.h"

namespace {

constexpr TColor kBackground = 0x556677;

struct LampOnPanel {
  LampOnPanel() : panel(40, 40), lamps(13, 13) {
    background.SetParent(&panel.form);
    background.SetAlign(alClient);
    background.SetPicture(guitest::Solid(40, 40, kBackground));
    TBitmap strip = guitest::Strip(13, 13, {0x000040, 0x000080, 0x0000C0, 0x0000FF});
    for (int x = 0; x < 52; ++x) strip.SetPixel(x, 12, guitest::kKey);  // bottom rows keyed
    lamps.AddStrip(strip, 4, TMaskSource::BottomLeft);
    lamp.SetParent(&panel.form);
    lamp.SetBounds(10, 10, 13, 13);
    lamp.SetGlyphList(&lamps);
    panel.Show();
  }
  guitest::Panel panel;
  TImage background;
  TImageList lamps;
  TGlyphImageList lamp;
};

}  // namespace

TEST(GlyphImageList, DrawsItsImageTransparently) {
  LampOnPanel l;
  l.lamp.SetImageIndex(3);
  EXPECT_EQ(l.panel.At(16, 16), 0x000040u);  // drawn at the next paint, not at once
  Application::ProcessMessages();
  EXPECT_EQ(l.panel.At(16, 16), 0x0000FFu);
  EXPECT_EQ(l.panel.At(16, 22), kBackground);  // the masked row
}

// An index outside the list, or no list, leaves the parent's drawing; no error follows.
TEST(GlyphImageList, NothingForAnIndexOutsideTheList) {
  for (int index : {4, -1, 1 << 30}) {
    LampOnPanel l;
    l.lamp.SetImageIndex(index);
    Application::ProcessMessages();
    EXPECT_EQ(l.panel.At(16, 16), kBackground);
  }
  LampOnPanel l;
  l.lamp.SetGlyphList(nullptr);
  Application::ProcessMessages();
  EXPECT_EQ(l.panel.At(16, 16), kBackground);
}
