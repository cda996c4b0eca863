// The values each frame of a run gets ahead of the delay lines: the taps' cells and weights
// against the read position taken directly, and the wider copies against the baseline.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "FloatMode.h"
#include "RotaryRun.h"
#include "WiderCopies.h"

namespace {

using rotary::kRun;

void FillPhases(rotary::RunValues& v, float start, float step) {
  for (int32_t k = 0; k < kRun; ++k) v.phase[k] = start + step * static_cast<float>(k);
}

TEST(RotaryRunAhead, TapsTruncateTheReadPositionTowardZero) {
  ScopedFloatMode mode(Rounding::ToNearest);
  const struct { int64_t writePos; float phase; double depth; double spread; } cases[] = {
      {0, 0.3f, 1000.0, 0.4},            // every position negative
      {40, 2.0f, 100.25, 1.0},           // crossing zero within the run
      {1000, 4.0f, 1021.0, 0.0},         // the longest sweep
      {5000, 1.0f, 0.0, 0.5},            // no sweep: whole positions
      {2147483000, 5.5f, 777.7, 0.2},    // near the end of the largest block
  };
  for (const auto& c : cases) {
    rotary::RunValues v;
    FillPhases(v, c.phase, 0.05f);
    const rotary::BlockQuantities q(0.3, c.depth, 0.5, c.spread, 1.0);
    rotary::PrepareRun(q, c.writePos, v);
    for (int32_t k = 0; k < kRun; ++k) {
      for (int side = 0; side < 2; ++side) {
        const double offset = side == 0 ? -0.5 * c.spread : 0.5 * c.spread;
        const double sweep = (0.5 * std::cos(static_cast<double>(v.phase[k]) + offset) + 0.5) * c.depth;
        const double position = static_cast<double>(c.writePos + k) - sweep - 2.0;
        const int64_t whole = static_cast<int64_t>(position);
        const double f = position - static_cast<double>(whole);
        const rotary::RunTaps& taps = side == 0 ? v.tapL : v.tapR;
        ASSERT_EQ(taps.cell[k], whole & 1023) << c.writePos << " " << k << " " << side;
        // The sweep's cosine comes from the angle sums here: equal to a few ulps of the sample count.
        ASSERT_NEAR(taps.nextWeight[k], f, 1e-9) << c.writePos << " " << k;
        ASSERT_EQ(taps.cellWeight[k], 1.0 - taps.nextWeight[k]);
      }
    }
  }
}

TEST(RotaryRunAhead, WiderCopiesGiveTheBaselineBits) {
  const auto copies = WiderCopies(&rotary::PrepareRunAvx, &rotary::PrepareRunAvx2);
  if (copies.empty()) GTEST_SKIP() << "no AVX here";
  ScopedFloatMode mode(Rounding::ToNearest);
  for (const auto& [name, prepare] : copies) {
    for (float start : {0.0f, 1.3f, 60.0f, 125.0f, 130.0f, 2.0e5f}) {
      for (int64_t writePos : {int64_t{0}, int64_t{700}, int64_t{123456}}) {
        rotary::RunValues base, wide;
        FillPhases(base, start, 0.0123f);
        FillPhases(wide, start, 0.0123f);
        const rotary::BlockQuantities q(0.7, 612.5, 0.4, 0.6, 0.8);
        rotary::PrepareRunBaseline(q, writePos, base);
        prepare(q, writePos, wide, rotary::kRun);
        // Everything the stage fills, compared as bytes.
        EXPECT_EQ(std::memcmp(base.sine, wide.sine, sizeof base.sine), 0) << name << " " << start;
        EXPECT_EQ(std::memcmp(base.cosine, wide.cosine, sizeof base.cosine), 0) << name << " " << start;
        EXPECT_EQ(std::memcmp(base.gainL, wide.gainL, sizeof base.gainL), 0) << name << " " << start;
        EXPECT_EQ(std::memcmp(base.gainR, wide.gainR, sizeof base.gainR), 0) << name << " " << start;
        EXPECT_EQ(std::memcmp(&base.tapL, &wide.tapL, sizeof base.tapL), 0) << name << " " << start << " " << writePos;
        EXPECT_EQ(std::memcmp(&base.tapR, &wide.tapR, sizeof base.tapR), 0) << name << " " << start << " " << writePos;
        EXPECT_EQ(std::memcmp(base.tremolo, wide.tremolo, sizeof base.tremolo), 0) << name << " " << start;
        EXPECT_EQ(std::memcmp(base.smoothing, wide.smoothing, sizeof base.smoothing), 0) << name << " " << start;
      }
    }
  }
}

// A short run's frames get what a whole run's first frames get, however many are prepared
// (the wider copies prepare six or seven left over as eight): the frames past the count never
// reach the frames before it.
TEST(RotaryRunAhead, AShortRunsFramesAreAWholeRunsFirst) {
  ScopedFloatMode mode(Rounding::ToNearest);
  for (float start : {1.3f, 2.0e5f}) {
    rotary::RunValues whole;
    FillPhases(whole, start, 0.0123f);
    const rotary::BlockQuantities q(0.7, 612.5, 0.4, 0.6, 0.8);
    rotary::PrepareRunBaseline(q, 700, whole);
    for (int32_t count = 1; count <= kRun; ++count) {
      rotary::RunValues part;
      FillPhases(part, start, 0.0123f);
      rotary::PrepareRun(q, 700, part, count);
      const auto same = [count](const auto& a, const auto& b) {
        return std::memcmp(a, b, sizeof a[0] * static_cast<size_t>(count)) == 0;
      };
      EXPECT_TRUE(same(whole.sine, part.sine) && same(whole.cosine, part.cosine) &&
                  same(whole.gainL, part.gainL) && same(whole.gainR, part.gainR) &&
                  same(whole.tapL.cell, part.tapL.cell) && same(whole.tapL.cellWeight, part.tapL.cellWeight) &&
                  same(whole.tapL.nextWeight, part.tapL.nextWeight) && same(whole.tapR.cell, part.tapR.cell) &&
                  same(whole.tapR.cellWeight, part.tapR.cellWeight) &&
                  same(whole.tapR.nextWeight, part.tapR.nextWeight) && same(whole.tremolo, part.tremolo) &&
                  same(whole.smoothing, part.smoothing) && same(whole.fresh, part.fresh) &&
                  same(whole.phase, part.phase))
          << "start " << start << ", " << count << " frames";
    }
  }
}

// The read position, worked out from the run's own LFO values as the taps' angle sums give it,
// truncated toward zero: each copy's cells and weights are exactly these, on both sides of
// zero, at the deepest sweep and the widest spread, and on either side of the write positions
// beyond which the taps take their general split.
TEST(RotaryRunAhead, TapsAreTheTruncatedReadPositionExactly) {
  ScopedFloatMode mode(Rounding::ToNearest);
  using Prepare = void (*)(const rotary::BlockQuantities&, int64_t, rotary::RunValues&, int32_t);
  std::vector<Prepare> copies = {rotary::PrepareRunBaseline};
  for (const auto& wider : WiderCopies<Prepare>(rotary::PrepareRunAvx, rotary::PrepareRunAvx2))
    copies.push_back(wider.second);
  for (Prepare prepare : copies) {
    for (double depth : {0.0, 37.3, 1000.0, 1016.0, 1021.0}) {
      for (double spread : {0.0, 0.55, 1.0}) {
        for (int64_t writePos : {int64_t{0}, int64_t{999}, int64_t{1} << 30, (int64_t{1} << 30) + 1}) {
          rotary::RunValues v;
          FillPhases(v, 0.2f, 0.1f);  // over a full cycle within the run
          const rotary::BlockQuantities q(0.5, depth, 0.5, spread, 1.0);
          prepare(q, writePos, v, kRun);
          for (int32_t k = 0; k < kRun; ++k) {
            const double s = v.sine[k], c = v.cosine[k];
            const double sweeps[2] = {(0.5 * (c * q.cosHalf + s * q.sinHalf) + 0.5) * depth,
                                      (0.5 * (c * q.cosHalf - s * q.sinHalf) + 0.5) * depth};
            for (int side = 0; side < 2; ++side) {
              const double position = static_cast<double>(writePos + k) - sweeps[side] - 2.0;
              const double whole = std::trunc(position);
              const rotary::RunTaps& taps = side == 0 ? v.tapL : v.tapR;
              const int64_t cell = static_cast<int64_t>(whole) & 1023;
              ASSERT_EQ(taps.cell[k], cell) << depth << " " << spread << " " << writePos << " " << k << " " << side;
              ASSERT_EQ(taps.nextWeight[k], position - whole) << depth << " " << writePos << " " << k;
              ASSERT_EQ(taps.cellWeight[k], 1.0 - (position - whole)) << depth << " " << writePos << " " << k;
            }
          }
        }
      }
    }
  }
}

}  // namespace
