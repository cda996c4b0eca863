// Frame pixels are stored in the layout of the window's visual: channels moved to their
// masks and scaled to their widths, and the bits of a 32-bit visual's alpha set.
#include <gtest/gtest.h>

#include "backend/x11/X11Window.h"

namespace {

using gui::x11::PixelLayout;

TEST(PixelLayout, EncodesIntoEveryTrueColorLayout) {
  const struct {
    const char* name;
    unsigned long red, green, blue;
    int depth;
    uint32_t argb;
    unsigned long pixel;
    bool native;
  } cases[] = {
      {"24-bit RGB", 0xFF0000, 0x00FF00, 0x0000FF, 24, 0xFF123456u, 0x123456, true},
      {"32-bit ARGB keeps the alpha opaque", 0xFF0000, 0x00FF00, 0x0000FF, 32, 0xFF123456u,
       0xFF123456, true},
      {"24-bit BGR", 0x0000FF, 0x00FF00, 0xFF0000, 24, 0xFF123456u, 0x563412, false},
      {"16-bit 565 white", 0xF800, 0x07E0, 0x001F, 16, 0xFFFFFFFFu, 0xFFFF, false},
      {"16-bit 565 to the nearest step", 0xF800, 0x07E0, 0x001F, 16, 0xFF808080u,
       (16ul << 11) | (32ul << 5) | 16ul, false},
      {"15-bit 555 red", 0x7C00, 0x03E0, 0x001F, 15, 0xFFFF0000u, 0x7C00, false},
      {"30-bit 10-10-10", 0x3FF00000, 0x000FFC00, 0x000003FF, 30, 0xFFFF0080u,
       (1023ul << 20) | 514ul, false},
  };
  for (const auto& c : cases) {
    const PixelLayout layout = PixelLayout::FromMasks(c.red, c.green, c.blue, c.depth);
    EXPECT_EQ(layout.Encode(c.argb), c.pixel) << c.name;
    EXPECT_EQ(layout.IsNative(), c.native) << c.name;
  }
}

}  // namespace
