// The target gain of one level, written once for a float and for a vector of floats: a lane
// of a vector gets exactly what the float form gives for it. The block form takes it four or
// eight levels at a time; short calls take it one level at a time.
#pragma once

#include <cfloat>

#include "FastLog2Exp2.h"
#include "GainComputer.h"
#include "Lanes.h"
#include "VectorKernel.h"

namespace compressor {

inline constexpr float kDBPerOctave = 6.02059991f;    // 20 log10(2)
inline constexpr float kOctavesPerDB = 0.166096405f;  // 1 / (20 log10(2))
inline constexpr float kSmallestExponent = -126.0f;   // 2^-126, the smallest normal gain

// With the level D in dB and the output level O = (D - Th) / R + Th, the gain 10^(O/20) / E is
// 10^((Th - D)(1 - 1/R) / 20) = 2^y: no division by the level, and at or below the threshold
// y is not negative, so limiting y to 0 gives the gain of exactly 1 there without a test.
template <class F>
FX_KERNEL_BODY F TargetGain(F e, float thresholdDB, float octavesPerDBOfOvershoot) {
  // A level below the smallest normal number is silence (and is flushed to 0 anyway).
  const F levelDB = Select(e >= FLT_MIN, Log2Positive(e) * kDBPerOctave, F{} + kSilenceDB);
  F y = (thresholdDB - levelDB) * octavesPerDBOfOvershoot;
  // The limits, in this order, so that a product that is not a number gives y = 0 (a gain of 1).
  y = Min(y, F{});
  y = Max(y, F{} + kSmallestExponent);
  return Exp2NonPositive(y);
}

// The target gains of n levels, kLanes at a time in vectors of type F, what is left over one
// level at a time; inline, so that the chunked signal path keeps its values in registers.
template <class F>
FX_KERNEL_BODY void TargetGainsOf(const float* level, int32_t n, float thresholdDB, float perDB, float* target) {
  constexpr int32_t kLanes = Lanes<F>::kCount;
  int32_t k = 0;
  for (; k + kLanes <= n; k += kLanes) {
    F e;
    // The levels were stored four at a time, and a load that spans two stores waits for both
    // to reach the cache; two loads of four are each taken straight from their store.
    if constexpr (kLanes == 8) {
      Floats4 lo, hi;
      __builtin_memcpy(&lo, level + k, sizeof lo);
      __builtin_memcpy(&hi, level + k + 4, sizeof hi);
      e = __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7);
    } else {
      __builtin_memcpy(&e, level + k, sizeof e);
    }
    const F g = TargetGain(e, thresholdDB, perDB);
    __builtin_memcpy(target + k, &g, sizeof g);
  }
  for (; k < n; ++k) target[k] = TargetGain(level[k], thresholdDB, perDB);
}

}  // namespace compressor
