// The shipped fxswirl library's panel in a real X11 window, as a Linux host shows it: created
// inside the host's window, drawn from the artwork, its meter fed by the processing, answering
// a click, closed cleanly.
#include <gtest/gtest.h>

#include "ArtPictures.h"
#include "X11PluginHost.h"

namespace {

TEST(RotaryShippedPanel, ShowsTheArtworkAndTheMeterAndOpensTheAboutBox) {
  X11PluginHost host("fxswirl");
  if (!host.HasDisplay()) GTEST_SKIP() << "no X display";
  AEffect* effect = host.Effect();
  ASSERT_NE(effect, nullptr) << host.Plugin().error();
  EXPECT_EQ(host.Width(), 567);
  EXPECT_EQ(host.Height(), 198);
  EXPECT_EQ(host.OpenEditor(), 1);
  ASSERT_EQ(host.PanelWindows(), 1u);

  // Background pixels that no control covers show the panel picture; the strip shows caption 0.
  const TBitmap background = ArtBitmap(art::rotary_background);
  for (TPoint p : {TPoint{5, 5}, TPoint{300, 95}, TPoint{560, 120}, TPoint{110, 180}})
    EXPECT_EQ(host.ShownPixel(p.X, p.Y), background.Pixel(p.X, p.Y) & 0xFFFFFFu) << p.X << "," << p.Y;
  const TBitmap captions = ArtBitmap(art::rotary_program_captions);
  EXPECT_EQ(host.ShownPixel(185 + 20, 131 + 10), captions.Pixel(20, 10) & 0xFFFFFFu);

  // The meter's bottom cell starts unlit; a loud block lights it at the next idle.
  const TBitmap cells = ArtBitmap(art::meter_cells);
  const int cellX = 138 + 6;
  const int cellY = 102 + 6 * 13 + 6;
  EXPECT_EQ(host.ShownPixel(cellX, cellY), cells.Pixel(6, 6) & 0xFFFFFFu);
  StereoBlock loud(512, 0.9f);
  loud.Replace(effect);
  host.Idle();
  EXPECT_EQ(host.ShownPixel(cellX, cellY), cells.Pixel(7 * 13 + 6, 6) & 0xFFFFFFu);
  // Between two cells the meter shows the background's well.
  EXPECT_EQ(host.ShownPixel(cellX, cellY - 6), background.Pixel(cellX, cellY - 6) & 0xFFFFFFu);

  // A right click into the lower right corner opens the about box as a window of its own.
  const unsigned topLevels = host.TopLevelWindows();
  host.Click(540, 190, 3);
  EXPECT_EQ(host.TopLevelWindows(), topLevels + 1);

  host.CloseEditor();
  EXPECT_EQ(host.PanelWindows(), 0u);
  EXPECT_EQ(host.TopLevelWindows(), topLevels);
}

}  // namespace
