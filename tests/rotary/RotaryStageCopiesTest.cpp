// The stages of a run after the run-ahead: each AVX and AVX2 copy this processor can run
// against the baseline, bit for bit, over many runs of random values. The delay lines' AVX2
// copy fuses the filters' multiply-adds.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

#include "FloatMode.h"
#include "RotaryDelayLines.h"
#include "RotaryMix.h"
#include "WiderCopies.h"
#include "uSwirlon.h"

namespace {

using rotary::kRun;

// Each test hands the same random run to a baseline routine and to one wider copy, then compares
// everything the two leave behind. Whatever a routine may change is held in duplicate with equal
// starting contents, so neither call can affect the other's result, while the inputs are shared.
// The generators have fixed seeds, so the trial number in a failure message leads back to the same
// values.
struct Lines {
  float ringL[ASwirlon::kRingCells];
  float ringR[ASwirlon::kRingCells];
};

TEST(RotaryDelayLines, WiderCopiesGiveTheBaselineBits) {
  const auto copies = WiderCopies(rotary::RunDelayLinesAvx, rotary::RunDelayLinesAvx2);
  if (copies.empty()) GTEST_SKIP() << "no AVX here";
  ScopedFloatMode mode(Rounding::ToNearest);
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f), wave(-1.0f, 1.0f);
  std::uniform_int_distribution<int32_t> cell(0, ASwirlon::kRingMask);
  // At 1.0e-38f every sample lies below the smallest normal float, about 1.18e-38; at 1.0e30f a
  // product of two samples can overflow.
  const float scales[] = {1.0f, 1.0e-38f, 1.0e30f};
  for (const auto& [name, copy] : copies) {
    for (int trial = 0; trial < 300; ++trial) {
      const float scale = scales[trial % 3];
      Lines base, wide;
      for (int32_t i = 0; i < ASwirlon::kRingLength; ++i) {
        base.ringL[i] = wave(rng) * scale;
        base.ringR[i] = wave(rng) * scale;
      }
      // The fill above stops before index kRingLength, so this cell would stay unset; it repeats
      // cell 0.
      base.ringL[ASwirlon::kRingLength] = base.ringL[0];
      base.ringR[ASwirlon::kRingLength] = base.ringR[0];
      float inL[kRun], inR[kRun];
      for (int32_t k = 0; k < kRun; ++k) {
        inL[k] = wave(rng) * scale;
        inR[k] = wave(rng) * scale;
      }
      // Trials 9, 19 and 29 use scales 1.0, 1.0e-38 and 1.0e30 in turn, so the NaN meets each of
      // them.
      if (trial % 10 == 9) inL[trial % kRun] = std::numeric_limits<float>::quiet_NaN();
      wide = base;
      rotary::RunValues v;
      for (int32_t k = 0; k < kRun; ++k) v.phase[k] = unit(rng) * 6.0f;
      const rotary::BlockQuantities q(unit(rng), 1000.0 * unit(rng), unit(rng), unit(rng), unit(rng));
      const int32_t ringFirst = cell(rng);
      rotary::PrepareRun(q, ringFirst, v);
      // Both copies come from one prepared v, so any difference found later arose in the delay
      // line routines.
      rotary::RunValues vBase = v, vWide = v;
      // Every fourth trial runs a length from 1 to kRun, starting with a single sample at trial 0;
      // the others run in full.
      const int32_t n = trial % 4 == 0 ? 1 + trial % kRun : kRun;
      const float state = wave(rng) * scale;
      float lBase = state, rBase = -state, lWide = state, rWide = -state;
      double phaseBase = 1.0, phaseWide = 1.0;
      const rotary::DelayLineRun runBase{inL, inR, base.ringL, base.ringR, ringFirst, kRun, 0.001};
      const rotary::DelayLineRun runWide{inL, inR, wide.ringL, wide.ringR, ringFirst, kRun, 0.001};
      rotary::RunDelayLinesBaseline(vBase, n, runBase, lBase, rBase, phaseBase);
      copy(vWide, n, runWide, lWide, rWide, phaseWide);
      // A NaN never compares equal to itself and -0 equals +0, so bytes are compared. The whole
      // struct is covered, which also catches a copy that writes past n where the baseline does
      // not.
      ASSERT_EQ(std::memcmp(&vBase, &vWide, sizeof vBase), 0) << name << " " << trial;
      ASSERT_EQ(std::memcmp(&base, &wide, sizeof base), 0) << name << " " << trial;
      ASSERT_EQ(std::memcmp(&lBase, &lWide, sizeof lBase), 0) << name << " " << trial;
      ASSERT_EQ(std::memcmp(&rBase, &rWide, sizeof rBase), 0) << name << " " << trial;
      ASSERT_EQ(phaseBase, phaseWide) << name << " " << trial;
    }
  }
}

TEST(RotaryMix, WiderCopiesGiveTheBaselineBits) {
  const auto copies = WiderCopies(rotary::MixAccumulatingAvx, rotary::MixAccumulatingAvx2);
  if (copies.empty()) GTEST_SKIP() << "no AVX here";
  ScopedFloatMode mode(Rounding::ToNearest);
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f), wave(-1.0f, 1.0f);
  for (const auto& [name, copy] : copies) {
    for (int trial = 0; trial < 200; ++trial) {
      rotary::RunValues v;
      float dry[2][kRun], base[2][kRun], wide[2][kRun];
      for (int32_t k = 0; k < kRun; ++k) {
        dry[0][k] = wave(rng);
        dry[1][k] = wave(rng);
        v.filterL[k] = wave(rng);
        v.filterR[k] = wave(rng);
        v.gainL[k] = 0.6f + 0.8f * unit(rng);
        v.gainR[k] = 0.6f + 0.8f * unit(rng);
        // Both outputs start from the same random values, because the comparison below covers the
        // whole arrays, cells outside the span included.
        base[0][k] = wide[0][k] = wave(rng);
        base[1][k] = wide[1][k] = wave(rng);
      }
      // Inputs below the smallest normal single, not numbers or infinite, which the peak must
      // pass over or take.
      if (trial % 6 == 5) {
        for (float& x : dry[trial % 2]) x *= 1.0e-38f;
      }
      if (trial % 5 == 4) dry[trial % 2][trial % kRun] = std::numeric_limits<float>::quiet_NaN();
      if (trial % 7 == 6) dry[trial % 2][(trial * 3) % kRun] = -std::numeric_limits<float>::infinity();
      const rotary::BlockQuantities q(0.0, 0.0, 0.0, 0.0, unit(rng));
      const int32_t first = trial % 3 == 0 ? trial % kRun : 0;
      // Since first is at most kRun - 1, the modulus is at least 1 and first + n never exceeds
      // kRun. With first = kRun - 1 the modulus is 1, so n is 1.
      const int32_t n = trial % 3 == 0 ? 1 + (trial * 7) % (kRun - first) : kRun;
      const float peak = trial % 4 == 0 ? 0.0f : 0.5f;
      const rotary::MixSpan spanBase{first, n, dry[0], dry[1], base[0], base[1]};
      const rotary::MixSpan spanWide{first, n, dry[0], dry[1], wide[0], wide[1]};
      const float peakBase = rotary::MixAccumulatingBaseline(q, v, spanBase, peak);
      const float peakWide = copy(q, v, spanWide, peak);
      ASSERT_EQ(std::memcmp(base, wide, sizeof base), 0) << name << " " << trial;
      ASSERT_EQ(std::memcmp(&peakBase, &peakWide, sizeof peakBase), 0) << name << " " << trial;
    }
  }
}

}  // namespace
