// The shipped fxjet library's panel in a real X11 window, as a Linux host shows it: created
// inside the host's window, drawn from the artwork, answering a click, closed cleanly.
#include <gtest/gtest.h>

#include "ArtPictures.h"
#include "ShippedPanelChecks.h"
#include "X11PluginHost.h"

namespace {

TEST(FlangerShippedPanel, ShowsTheArtworkInsideTheHostsWindowAndOpensTheAboutBox) {
  X11PluginHost host("fxjet");
  if (!host.HasDisplay()) GTEST_SKIP() << "no X display";
  ASSERT_NO_FATAL_FAILURE(OpenThePanel(host, 567, 198));

  // Background pixels that no control covers show the panel picture.
  const TBitmap background = ArtBitmap(art::flanger_background);
  ExpectTheBackgroundAt(host, background, {TPoint{5, 5}, TPoint{300, 95}, TPoint{560, 120}});

  // A right click into the lower left corner opens the about box as a window of its own.
  ExpectTheAboutBoxThenACleanClose(host, 10, 190);
}

}  // namespace
