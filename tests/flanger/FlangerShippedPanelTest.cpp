// The shipped fxjet library's panel in a real X11 window, as a Linux host shows it: created
// inside the host's window, drawn from the artwork, answering a click, closed cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

// effEditOpen answers 0 where no panel can be made, so the host knows; a later open in a good
// window makes it.
TEST(FlangerShippedPanel, EditOpenAnswersZeroWhereNoPanelCanBeMade) {
  X11PluginHost host("fxjet");
  if (!host.HasDisplay()) GTEST_SKIP() << "no X display";
  const std::string display = std::getenv("DISPLAY");
  struct Case {
    const char* what;
    void* parent;
    const char* displayName;
  } cases[] = {
      {"no parent window", nullptr, display.c_str()},
      {"a window that does not exist", reinterpret_cast<void*>(host.GoneWindow()), display.c_str()},
      {"no display", reinterpret_cast<void*>(host.ParentWindow()), ":4747"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setenv("DISPLAY", c.displayName, 1);
    EXPECT_EQ(Dispatch(host.Effect(), effEditOpen, 0, 0, c.parent), 0);
    Dispatch(host.Effect(), effEditIdle);
    Dispatch(host.Effect(), effEditClose);
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_EQ(host.PanelWindows(), 0u);
  }
  EXPECT_EQ(host.OpenEditor(), 1);
  EXPECT_EQ(host.PanelWindows(), 1u);
  host.CloseEditor();
}

// Whether the program strip in the host's window shows caption n, pixel for pixel.
bool ShowsCaption(const X11PluginHost& host, int n) {
  TImageList captions;
  LoadArtImageList(captions, art::flanger_program_captions, TMaskSource::Opaque);
  TBitmap caption;
  captions.GetBitmap(n, caption);
  for (int y = 0; y < caption.Height(); ++y)
    for (int x = 0; x < caption.Width(); ++x)
      if (host.ShownPixel(186 + x, 131 + y) != (caption.Pixel(x, y) & 0xFFFFFFu)) return false;
  return true;
}

// A knob counts one travel step per pixel the hand moved, whatever the pace of the pointer's
// events against the host's idle: the pointer is warped back to the press point after every
// move, and the server meets those warps and the hand's moves in any order.
TEST(FlangerShippedPanel, RealDragsCountEveryPixelAtAnyPace) {
  struct Case {
    const char* what;
    TPoint at;
    int pixels;
    std::vector<int> stepMs;
    int idleMs;
    int32_t index;   // the parameter read afterwards, or -1 for the selected preset
    float expected;  // its value after the drag
  } cases[] = {
      {"Range, moves every 8 to 10 ms", {319, 41}, 100, {8, 10, 9}, 16, 3, (74 + 50) / 200.0f},
      {"Range, moves every millisecond", {319, 41}, 100, {1}, 16, 3, (74 + 50) / 200.0f},
      {"Range, idle faster than the moves", {319, 41}, 100, {16, 12}, 5, 3, (74 + 50) / 200.0f},
      {"Presets, 22 pixels stay at none", {432, 145}, 22, {8, 10, 9}, 16, -1, 0},
      {"Presets, 23 pixels select preset 1", {432, 145}, 23, {8, 10, 9}, 16, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    X11PluginHost host("fxjet");
    if (!host.HasDisplay()) GTEST_SKIP() << "no X display";
    ASSERT_NO_FATAL_FAILURE(OpenThePanel(host, 567, 198));
    if (!host.DragUp(c.at.X, c.at.Y, c.pixels, c.stepMs, c.idleMs)) GTEST_SKIP() << "no test extension";
    if (c.index >= 0) {
      EXPECT_EQ(host.Effect()->getParameter(host.Effect(), c.index), c.expected);
    } else {
      EXPECT_TRUE(ShowsCaption(host, static_cast<int>(c.expected)));
    }
    host.CloseEditor();
  }
}

}  // namespace
