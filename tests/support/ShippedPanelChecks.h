// What every shipped library's panel does alike in a real X11 window: it opens in the host's
// window at the size the editor reports, shows its background picture where no control lies,
// and opens the about box as a window of its own, which closing the editor removes too.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>

#include "Bitmap.h"
#include "GuiTypes.h"
#include "X11PluginHost.h"

// The effect is there, the editor reports width by height, and opening it puts one window in
// the host's. Fatal failures here end the test through ASSERT_NO_FATAL_FAILURE.
inline void OpenThePanel(X11PluginHost& host, int width, int height) {
  ASSERT_NE(host.Effect(), nullptr) << host.Plugin().error();
  EXPECT_EQ(host.Width(), width);
  EXPECT_EQ(host.Height(), height);
  EXPECT_EQ(host.OpenEditor(), 1);
  ASSERT_EQ(host.PanelWindows(), 1u);
}

// Background pixels that no control covers show the panel picture.
inline void ExpectTheBackgroundAt(const X11PluginHost& host, const TBitmap& background,
                                  std::initializer_list<TPoint> points) {
  for (TPoint p : points)
    EXPECT_EQ(host.ShownPixel(p.X, p.Y), background.Pixel(p.X, p.Y) & 0xFFFFFFu) << p.X << "," << p.Y;
}

// A right click at a hot corner opens the about box as a top-level window of its own; closing
// the editor then leaves neither the panel nor the box.
inline void ExpectTheAboutBoxThenACleanClose(X11PluginHost& host, int cornerX, int cornerY) {
  const unsigned topLevels = host.TopLevelWindows();
  host.Click(cornerX, cornerY, 3);
  EXPECT_EQ(host.TopLevelWindows(), topLevels + 1);

  host.CloseEditor();
  EXPECT_EQ(host.PanelWindows(), 0u);
  EXPECT_EQ(host.TopLevelWindows(), topLevels);
}
