// The shipped fxswirl library's panel in a real X11 window, as a Linux host shows it: created
// inside the host's window, drawn from the artwork, its meter fed by the processing, answering
// a click, closed cleanly.
#include <gtest/gtest.h>

#include "ArtPictures.h"
#include "ShippedPanelChecks.h"
#include "X11PluginHost.h"

namespace {

TEST(RotaryShippedPanel, ShowsTheArtworkAndTheMeterAndOpensTheAboutBox) {
  X11PluginHost host("fxswirl");
  if (!host.HasDisplay()) GTEST_SKIP() << "no X display";
  ASSERT_NO_FATAL_FAILURE(OpenThePanel(host, 567, 198));
  AEffect* effect = host.Effect();

  // Background pixels that no control covers show the panel picture; the strip shows caption 0.
  const TBitmap background = ArtBitmap(art::rotary_background);
  ExpectTheBackgroundAt(host, background, {TPoint{5, 5}, TPoint{300, 95}, TPoint{560, 120}, TPoint{110, 180}});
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
  ExpectTheAboutBoxThenACleanClose(host, 540, 190);
}

}  // namespace
