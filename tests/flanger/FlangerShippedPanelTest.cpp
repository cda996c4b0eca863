// The shipped fxjet library's panel in a real X11 window, as a Linux host shows it: created
// inside the host's window, drawn from the artwork, answering a click, closed cleanly.
#include <gtest/gtest.h>

#include "ArtPictures.h"
#include "X11PluginHost.h"

namespace {

TEST(FlangerShippedPanel, ShowsTheArtworkInsideTheHostsWindowAndOpensTheAboutBox) {
  X11PluginHost host("fxjet");
  if (!host.HasDisplay()) GTEST_SKIP() << "no X display";
  ASSERT_NE(host.Effect(), nullptr) << host.Plugin().error();
  EXPECT_EQ(host.Width(), 567);
  EXPECT_EQ(host.Height(), 198);
  EXPECT_EQ(host.OpenEditor(), 1);
  ASSERT_EQ(host.PanelWindows(), 1u);

  // Background pixels that no control covers show the panel picture.
  const TBitmap background = ArtBitmap(art::flanger_background);
  for (TPoint p : {TPoint{5, 5}, TPoint{300, 95}, TPoint{560, 120}})
    EXPECT_EQ(host.ShownPixel(p.X, p.Y), background.Pixel(p.X, p.Y) & 0xFFFFFFu) << p.X << "," << p.Y;

  // A right click into the lower left corner opens the about box as a window of its own.
  const unsigned topLevels = host.TopLevelWindows();
  host.Click(10, 190, 3);
  EXPECT_EQ(host.TopLevelWindows(), topLevels + 1);

  host.CloseEditor();
  EXPECT_EQ(host.PanelWindows(), 0u);
  EXPECT_EQ(host.TopLevelWindows(), topLevels);
}

}  // namespace
