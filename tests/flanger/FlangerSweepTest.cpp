// The sweep computed ahead of the rings: its cosine and its read positions.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "FlangerSweep.h"
#include "FloatMode.h"
#include "WiderCopies.h"

namespace {

TEST(FlangerSweep, CosineIsWithinTheLastBit) {
  ScopedFloatMode mode(Rounding::TowardZero);
  for (double x = -70.0; x < 200.0; x += 0.00731) {
    // The reference cosine is taken of the rounded phase, so the rounding of x to a single does
    // not count as an error of LfoCosine.
    const float phase = static_cast<float>(x);
    const double exact = std::cos(static_cast<double>(phase));
    EXPECT_NEAR(flanger::LfoCosine(phase), exact, 1.2e-7) << phase;
  }
  // Exactness matters here: a flanger held at phase 0 gets its full depth, and the tests that
  // compare delayed impulses bit for bit rely on it.
  EXPECT_EQ(flanger::LfoCosine(0.0f), 1.0f);
}

// For k = 0 the read position is 100 + 8192 - 10.25 = 8281.75. Its whole part wraps to entry 89,
// the older neighbour, and the fraction 0.75 is the weight of the newer one.
TEST(FlangerSweep, PositionsSplitIntoIndexAndWeights) {
  ScopedFloatMode mode(Rounding::TowardZero);
  float phases[flanger::kSweepChunk] = {};
  for (int k = 0; k < flanger::kSweepChunk; ++k) phases[k] = 3.14159265f;  // lfo about 0
  flanger::SweepTaps taps;
  flanger::ComputeSweep(phases, 0.0f, flanger::kSweepChunk, 100, 2.0f, 10.25f, taps);
  for (int k = 0; k < flanger::kSweepChunk; ++k) {
    EXPECT_EQ(taps.older[k], 100 + k + 8192 - 11 - 8192) << k;  // 10.25 back, lfo * 2 about 0
    EXPECT_NEAR(taps.newerWeight[k], 0.75f, 1e-3);
    EXPECT_EQ(taps.olderWeight[k], 1.0f - taps.newerWeight[k]);
  }
  // Write positions of blocks beyond 2^24 frames: a single no longer holds the fraction, but
  // the index stays within two truncations of the single's resolution.
  for (int64_t writePos : {int64_t{1} << 24, (int64_t{1} << 31) - 100}) {
    flanger::ComputeSweep(phases, 0.0f, flanger::kSweepChunk, writePos, 2.0f, 10.25f, taps);
    const float far = static_cast<float>(writePos + 16384);
    // The spacing of singles at this size: 2 just above 2^24, and 256 just above 2^31, so the
    // index may be off by up to 4 or 512 entries.
    const auto ulp = static_cast<int64_t>(std::nextafter(far, INFINITY) - far);
    for (int k = 0; k < flanger::kSweepChunk; ++k) {
      const int64_t expected = (writePos + k + 8192 - 11) & flanger::kRingMask;
      // Masking makes the difference a distance in one direction round the ring. An index one
      // entry too low shows as 8191, which is why the check below also accepts the remaining way
      // round.
      const int64_t distance = (taps.older[k] - expected) & flanger::kRingMask;
      EXPECT_TRUE(distance <= 2 * ulp || flanger::kRingLength - distance <= 2 * ulp) << writePos << " " << k;
      EXPECT_GE(taps.newerWeight[k], 0.0f);
      EXPECT_LT(taps.newerWeight[k], 1.0f);
    }
  }
}

TEST(FlangerSweep, WiderCopiesGiveTheBaselineBits) {
  // An empty list means that this machine can run neither wider copy, and there is nothing to
  // compare.
  const auto copies = WiderCopies(&flanger::ComputeSweepsAvx, &flanger::ComputeSweepsAvx2);
  if (copies.empty()) GTEST_SKIP() << "no AVX here";
  ScopedFloatMode mode(Rounding::TowardZero);
  struct Case { float start, offset; int32_t count; int64_t writePos; float depth, delay; };
  const Case cases[] = {{0.0f, 0.0f, 1, 0, 2.0f, 0.0f},             {1.3f, 1.1623f, 3, 5000, 275.3f, 50.0f},
                        {3.1f, 3.1415927f, 17, 8191, 2000.0f, 1000.0f}, {6.2f, 0.5f, 64, int64_t{1} << 24, 901.7f, 3.5f},
                        {0.01f, 2.9f, 63, (int64_t{1} << 31) - 64, 1234.5f, 0.25f},
                        // two and three vectors left over past the wide steps
                        {2.2f, 0.7f, 6, 300, 640.0f, 20.0f},            {4.4f, 1.9f, 42, 8150, 1500.0f, 7.0f}};
  for (const Case& c : cases) {
    float phases[flanger::kSweepChunk];
    for (int k = 0; k < flanger::kSweepChunk; ++k) phases[k] = c.start + 0.0123f * static_cast<float>(k);
    flanger::SweepTaps base[2];
    // The comparison covers the whole structs, including entries past count. Zeroing both sides
    // makes those equal, unless a copy writes beyond its count something the baseline does not.
    std::memset(base, 0, sizeof base);
    flanger::ComputeSweepsBaseline(phases, 0.0f, c.offset, c.count, c.writePos, c.depth, c.delay, base[0], &base[1]);
    for (const auto& [name, sweeps] : copies) {
      flanger::SweepTaps wide[2];
      std::memset(wide, 0, sizeof wide);
      sweeps(phases, 0.0f, c.offset, c.count, c.writePos, c.depth, c.delay, wide[0], &wide[1]);
      // Comparing bytes is stricter than comparing floats, since it also tells 0 from -0.
      EXPECT_EQ(std::memcmp(base, wide, sizeof base), 0) << name << " " << c.count << " " << c.writePos;
    }
    // One channel alone gets what it gets beside the other.
    flanger::SweepTaps alone;
    std::memset(&alone, 0, sizeof alone);
    flanger::ComputeSweep(phases, c.offset, c.count, c.writePos, c.depth, c.delay, alone);
    // The second result is the one to match, because it was computed with c.offset, while the
    // first had offset 0.
    EXPECT_EQ(std::memcmp(&alone, &base[1], sizeof alone), 0) << c.count << " " << c.writePos;
  }
}

}  // namespace
