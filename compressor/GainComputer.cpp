// The target gain of each sample, computed for a block at once: one logarithm, and one power
// for the levels above the threshold, four or eight samples at a time in one vector kernel.
#include "GainComputer.h"

#include <cfloat>

#include "FastLog2Exp2.h"
#include "VectorKernel.h"

namespace compressor {

namespace {
constexpr float kDBPerOctave = 6.02059991f;     // 20 log10(2)
constexpr float kOctavesPerDB = 0.166096405f;   // 1 / (20 log10(2))
constexpr float kSmallestExponent = -126.0f;    // 2^-126, the smallest normal gain

// With the level D in dB and the output level O = (D - Th) / R + Th, the gain 10^(O/20) / E is
// 10^((Th - D)(1 - 1/R) / 20) = 2^y: no division by the level, and at or below the threshold
// y is not negative, so limiting y to 0 gives the gain of exactly 1 there without a test.
template <class F>
FX_KERNEL_BODY F TargetGain(F e, float thresholdDB, float octavesPerDBOfOvershoot) {
  // A level below the smallest normal number is silence (and is flushed to 0 anyway).
  const F levelDB = Select(e >= FLT_MIN, Log2Positive(e) * kDBPerOctave, F{} + kSilenceDB);
  F y = (thresholdDB - levelDB) * octavesPerDBOfOvershoot;
  // The limits, written so that a product that is not a number gives y = 0 (a gain of 1).
  y = Select(y < 0.0f, y, F{});
  y = Select(y > kSmallestExponent, y, F{} + kSmallestExponent);
  return Exp2NonPositive(y);
}

// F is the vector type of the copy; what is left over at the end runs one sample at a time.
template <class F>
FX_KERNEL_BODY void Body(const float* level, int32_t n, float thresholdDB, float perDB, float* target) {
  constexpr int32_t kLanes = Lanes<F>::kCount;
  int32_t k = 0;
  for (; k + kLanes <= n; k += kLanes) {
    F e;
    __builtin_memcpy(&e, level + k, sizeof e);
    const F g = TargetGain(e, thresholdDB, perDB);
    __builtin_memcpy(target + k, &g, sizeof g);
  }
  for (; k < n; ++k) target[k] = TargetGain(level[k], thresholdDB, perDB);
}

}  // namespace

void TargetGainsBaseline(const float* level, int32_t n, float thresholdDB, float perDB, float* target) {
  Body<Floats4>(level, n, thresholdDB, perDB, target);
}

FX_AVX2_COPY void TargetGainsAvx2(const float* level, int32_t n, float thresholdDB, float perDB, float* target) {
  Body<Floats8>(level, n, thresholdDB, perDB, target);
}

namespace {
const auto kTargetGains = ChooseKernel(TargetGainsBaseline, TargetGainsAvx2);
}

void TargetGains(const float* level, int32_t n, float thresholdDB, float ratioFactor, float* target) {
  kTargetGains(level, n, thresholdDB, OctavesPerDBOfOvershoot(ratioFactor), target);
}

float OctavesPerDBOfOvershoot(float ratioFactor) { return (1.0f - 1.0f / ratioFactor) * kOctavesPerDB; }

}  // namespace compressor
