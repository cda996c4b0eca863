// A detector run's steps taken all at once, which test the band sums for the reset below zero
// only afterwards, give what its steps one at a time give, bit for bit: also where a sum falls
// below zero after a loud passage and where one stops being a number after a huge sample.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "DetectorRun.h"
#include "FloatMode.h"

namespace {

using compressor::DetectorRun;
using compressor::TwoBandDetector;

// Loud noise that stops dead, silence, samples whose squares overflow, and quiet noise.
std::vector<float> Material(unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  std::vector<float> v;
  for (int k = 0; k < 3000; ++k) v.push_back(0.9f * d(rng));
  v.insert(v.end(), 3000, 0.0f);
  for (int k = 0; k < 200; ++k) v.push_back(k % 37 == 0 ? 3e19f : 1e-3f * d(rng));
  v.insert(v.end(), 2500, 0.0f);
  for (int k = 0; k < 3000; ++k) v.push_back(1e-4f * d(rng));
  return v;
}

TEST(DetectorStepsAtOnce, GiveWhatTheStepsOneByOneGive) {
  ScopedFloatMode floatMode(Rounding::ToNearest);
  const std::vector<float> left = Material(1), right = Material(2);
  TwoBandDetector<double> byStep, atOnce;
  std::mt19937 lengths(3);
  uint32_t w = 0;
  for (size_t done = 0; done < left.size();) {
    const auto asked = static_cast<int32_t>(std::min<size_t>(left.size() - done, 1 + lengths() % 64));
    const int32_t n = compressor::ContiguousFrames(w, asked);
    float levelsByStep[compressor::kMaxRun], levelsAtOnce[compressor::kMaxRun];
    {
      DetectorRun run(byStep, w, left.data() + done, right.data() + done, n);
      for (int32_t k = 0; k < n; ++k) run.Step(k);
      run.Finish(levelsByStep);
    }
    {
      DetectorRun run(atOnce, w, left.data() + done, right.data() + done, n);
      run.StepAll();
      run.Finish(levelsAtOnce);
    }
    ASSERT_EQ(std::memcmp(levelsByStep, levelsAtOnce, sizeof(float) * static_cast<size_t>(n)), 0)
        << "run at frame " << done;
    const double sums[] = {byStep.MonoSum(), byStep.HighSum(), byStep.LowSum()};
    const double sumsAtOnce[] = {atOnce.MonoSum(), atOnce.HighSum(), atOnce.LowSum()};
    ASSERT_EQ(std::memcmp(sums, sumsAtOnce, sizeof sums), 0) << "run at frame " << done;
    w += static_cast<uint32_t>(n);
    done += static_cast<size_t>(n);
    if ((w & compressor::kRingMask) == 0) {
      byStep.Resync(w);
      atOnce.Resync(w);
    }
  }
}

}  // namespace
