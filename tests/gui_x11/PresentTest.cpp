// What a child window shows: presented areas of the frame buffer, read back from the server,
// in parents of the screen's depth, 24 and 32 bits, after moves and resizes; expose notices.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <vector>

#include "X11HostFixture.h"

namespace {

using namespace gui::platform;

// A frame of width x height whose every pixel tells its position and the frame it came from.
struct Frame {
  Frame(int w, int h, uint32_t seed, uint32_t alpha = 0xFF000000u)
      : width(w), height(h), pixels(static_cast<size_t>(w * h)) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        pixels[static_cast<size_t>(y * w + x)] =
            alpha | ((static_cast<uint32_t>(x) * 3u + seed) & 0xFFu) << 16 |
            ((static_cast<uint32_t>(y) * 5u) & 0xFFu) << 8 | ((seed * 7u) & 0xFFu);
  }
  gui::FrameView View() const { return {pixels.data(), width, height, width}; }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
  int width, height;
  std::vector<uint32_t> pixels;
};

class PresentAtDepth : public X11Host, public ::testing::WithParamInterface<int> {};

// A full present, then one area of another frame: that area changes and nothing else does.
// The second frame's alpha is 0, and a 32-bit window shows it opaque all the same.
TEST_P(PresentAtDepth, ShowsExactlyThePresentedAreas) {
  const ::Window parent = MakeParent(200, 120, GetParam());
  if (!parent) GTEST_SKIP() << "no TrueColor visual of depth " << GetParam();
  RecordingSink sink;
  BackendWindow* w = Child(parent, TRect::FromSize(10, 20, 64, 48), &sink);
  ASSERT_NE(w, nullptr);
  SetVisible(w, true);
  WaitViewable(IdOf(w));

  const Frame a(64, 48, 1), b(64, 48, 2, 0u);
  Present(w, a.View(), TRect{0, 0, 64, 48});
  const TRect area{5, 7, 30, 19};
  Present(w, b.View(), area);
  gui::x11::RoundTrip();

  const std::vector<unsigned long> shown = ReadBack(IdOf(w), 64, 48);
  ASSERT_EQ(shown.size(), 64u * 48u);
  int wrong = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      const unsigned long want = Shows(IdOf(w), area.Contains(TPoint{x, y}) ? b.At(x, y) : a.At(x, y));
      if (shown[static_cast<size_t>(y * 64 + x)] != want && ++wrong < 5)
        ADD_FAILURE() << "pixel " << x << "," << y << " shows " << std::hex
                      << shown[static_cast<size_t>(y * 64 + x)] << " instead of " << want;
    }
  EXPECT_EQ(wrong, 0);
}

// The screen's own depth, and the two a host's window commonly has.
INSTANTIATE_TEST_SUITE_P(Depths, PresentAtDepth, ::testing::Values(0, 24, 32));

// The child sits in the host's window where the bounds say, keeps following them, and a
// grown window shows its new pixels; a frame smaller than the window shows only its part.
TEST_F(X11Host, FollowsBoundsAndClipsToTheFrame) {
  const ::Window parent = MakeParent(300, 200);
  RecordingSink sink;
  BackendWindow* w = Child(parent, TRect::FromSize(3, 4, 40, 30), &sink);
  ASSERT_NE(w, nullptr);
  auto geometry = [&] {
    ::Window r = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(host, IdOf(w), &r, &x, &y, &width, &height, &border, &depth);
    return TRect::FromSize(x, y, static_cast<int>(width), static_cast<int>(height));
  };
  gui::x11::RoundTrip();
  ::Window r = 0, p = 0, *children = nullptr;
  unsigned count = 0;
  XQueryTree(host, IdOf(w), &r, &p, &children, &count);
  if (children) XFree(children);
  EXPECT_EQ(p, parent);
  EXPECT_EQ(geometry(), TRect::FromSize(3, 4, 40, 30));

  SetBounds(w, TRect::FromSize(20, 10, 100, 80));
  SetVisible(w, true);
  gui::x11::RoundTrip();
  EXPECT_EQ(geometry(), TRect::FromSize(20, 10, 100, 80));
  WaitViewable(IdOf(w));

  const Frame big(100, 80, 3);
  Present(w, big.View(), TRect{0, 0, 100, 80});
  const Frame small(50, 40, 4);
  Present(w, small.View(), TRect{0, 0, 100, 80});  // an area beyond the frame is clipped
  gui::x11::RoundTrip();
  const std::vector<unsigned long> shown = ReadBack(IdOf(w), 100, 80);
  ASSERT_EQ(shown.size(), 8000u);
  EXPECT_EQ(shown[0], Shows(IdOf(w), small.At(0, 0)));
  EXPECT_EQ(shown[39 * 100 + 49], Shows(IdOf(w), small.At(49, 39)));
  EXPECT_EQ(shown[39 * 100 + 50], Shows(IdOf(w), big.At(50, 39)));
  EXPECT_EQ(shown[79 * 100 + 99], Shows(IdOf(w), big.At(99, 79)));
}

// An uncovered part of the window comes as an expose notice of that area.
TEST_F(X11Host, ExposeReportsTheUncoveredArea) {
  const ::Window parent = MakeParent(200, 120);
  RecordingSink sink;
  BackendWindow* w = Child(parent, TRect::FromSize(0, 0, 64, 48), &sink);
  ASSERT_NE(w, nullptr);
  SetVisible(w, true);
  WaitViewable(IdOf(w));
  Settle();
  sink.events.clear();

  XClearArea(host, IdOf(w), 4, 6, 10, 12, True);
  Settle();
  const auto exposes = sink.Of(Delivered::kExpose);
  ASSERT_FALSE(exposes.empty());
  for (const Delivered& e : exposes)  // a server spanning several screens repeats it
    EXPECT_EQ(e.area, TRect::FromSize(4, 6, 10, 12));
}

}  // namespace
