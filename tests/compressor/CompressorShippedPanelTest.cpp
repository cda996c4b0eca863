// The shipped fxsqueeze library's panel in a real X11 window, as a Linux host shows it: created
// inside the host's window, drawn from the artwork, its meters fed by the processing, answering
// a click, closed cleanly.
#include <gtest/gtest.h>

#include "ArtPictures.h"
#include "ShippedPanelChecks.h"
#include "X11PluginHost.h"

namespace {

// What a meter strip's image n shows at a cell's centre.
uint32_t CellCentre(const art::ArtImage& strip, int n) {
  return ArtBitmap(strip).Pixel(n * strip.imageWidth + 6, 6) & 0xFFFFFFu;
}

TEST(CompressorShippedPanel, ShowsTheArtworkAndTheMetersAndOpensTheAboutBox) {
  X11PluginHost host("fxsqueeze");
  if (!host.HasDisplay()) GTEST_SKIP() << "no X display";
  ASSERT_NO_FATAL_FAILURE(OpenThePanel(host, 567, 198));
  AEffect* effect = host.Effect();

  // Background pixels that no control covers show the panel picture.
  const TBitmap background = ArtBitmap(art::compressor_background);
  ExpectTheBackgroundAt(host, background, {TPoint{5, 5}, TPoint{300, 95}, TPoint{560, 120}, TPoint{100, 150}});

  // The meters start dark. A loud signal far above a low threshold lights the bottom cell of
  // the input meter and the top cell of the reduction meter at the next idle.
  const int bottomCell = 102 + 6 * 13 + 6, topCell = 102 + 6;
  EXPECT_EQ(host.ShownPixel(134 + 6, bottomCell), CellCentre(art::meter_cells, 0));
  EXPECT_EQ(host.ShownPixel(276 + 6, topCell), CellCentre(art::reduction_meter_cells, 0));
  effect->setParameter(effect, 6, 0.0f);
  effect->setParameter(effect, 3, 1.0f);
  StereoBlock loud(2 * 1025, 0.5f);
  loud.Accumulate(effect);
  host.Idle();
  EXPECT_EQ(host.ShownPixel(134 + 6, bottomCell), CellCentre(art::meter_cells, 7));
  EXPECT_EQ(host.ShownPixel(276 + 6, topCell), CellCentre(art::reduction_meter_cells, 7));

  // A right click into the lower right corner opens the about box as a window of its own.
  ExpectTheAboutBoxThenACleanClose(host, 480, 190);
}

}  // namespace
