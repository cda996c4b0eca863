// The shipped fxhush library's panel in a real X11 window, as a Linux host shows it: created
// inside the host's window, drawn from the artwork, its lamp fed by the processing, answering
// a click, closed cleanly.
#include <gtest/gtest.h>

#include "ArtPictures.h"
#include "ShippedPanelChecks.h"
#include "X11PluginHost.h"

namespace {

TEST(GateShippedPanel, ShowsTheArtworkAndTheLampAndOpensTheAboutBox) {
  X11PluginHost host("fxhush");
  if (!host.HasDisplay()) GTEST_SKIP() << "no X display";
  ASSERT_NO_FATAL_FAILURE(OpenThePanel(host, 567, 99));
  AEffect* effect = host.Effect();

  // Background pixels that no control covers show the panel picture.
  const TBitmap background = ArtBitmap(art::gate_background);
  ExpectTheBackgroundAt(host, background, {TPoint{5, 5}, TPoint{300, 92}, TPoint{560, 5}, TPoint{140, 50}});

  // The lamp starts dark. Silence with a short hold and release shuts the gate; the next idle
  // lights the lamp fully.
  const TBitmap lamps = ArtBitmap(art::gate_lamp);
  EXPECT_EQ(host.ShownPixel(499 + 6, 19 + 6), lamps.Pixel(6, 6) & 0xFFFFFFu);
  effect->setParameter(effect, 4, 0.0f);
  effect->setParameter(effect, 6, 0.0f);
  StereoBlock quiet(4 * 2049, 0.0f);
  quiet.Replace(effect);
  host.Idle();
  EXPECT_EQ(host.ShownPixel(499 + 6, 19 + 6), lamps.Pixel(3 * 13 + 6, 6) & 0xFFFFFFu);

  // A right click into the lower left corner opens the about box as a window of its own.
  ExpectTheAboutBoxThenACleanClose(host, 10, 90);
}

}  // namespace
