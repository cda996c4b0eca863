// The longest run the detector takes at once: at every ring position, each ring read at each of
// its lags stays in one piece of the ring, and one frame more would not.
#include <gtest/gtest.h>

#include <initializer_list>

#include "TwoBandDetector.h"

namespace {

using compressor::ContiguousFrames;
using compressor::kRingLength;
using compressor::kRingMask;

// Whether frames w .. w+n-1 of the ring read `lag` frames back lie in one piece of it.
bool InOnePiece(uint32_t w, int32_t n, int32_t lag) {
  const auto first = static_cast<int32_t>((w - static_cast<uint32_t>(lag)) & kRingMask);
  return first + n <= kRingLength;
}

bool AllInOnePiece(uint32_t w, int32_t n) {
  for (int32_t lag : {0, compressor::kCentreDelay, compressor::kAverageWindow, compressor::kHighWindow,
                      compressor::kLowWindow}) {
    if (!InOnePiece(w, n, lag)) return false;
  }
  return true;
}

TEST(DetectorRunLength, IsTheLongestRunThatEveryRingReadsInOnePiece) {
  // Every ring index, once from near the top of the position counter so the wrap of the
  // counter itself is covered too.
  for (uint32_t base : {0u, 0xfffff800u}) {
    for (uint32_t i = 0; i < static_cast<uint32_t>(kRingLength); ++i) {
      const uint32_t w = base + i;
      const int32_t n = ContiguousFrames(w, compressor::kMaxRun);
      ASSERT_GE(n, 1) << "position " << w;
      ASSERT_LE(n, compressor::kMaxRun) << "position " << w;
      ASSERT_TRUE(AllInOnePiece(w, n)) << "position " << w;
      if (n < compressor::kMaxRun) {
        ASSERT_FALSE(AllInOnePiece(w, n + 1)) << "position " << w;
      }
    }
  }
}

TEST(DetectorRunLength, NeverExceedsWhatIsAsked) {
  // Position 200: every ring has room for more than a run.
  for (int32_t asked : {1, 2, 17, 64}) EXPECT_EQ(ContiguousFrames(200, asked), asked);
  EXPECT_EQ(ContiguousFrames(0, 64), 60);   // the centre's read wraps 60 frames on
  EXPECT_EQ(ContiguousFrames(59, 64), 1);   // and here after one
}

}  // namespace
