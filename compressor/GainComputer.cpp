// The target gain of each sample, computed for a block at once: one logarithm, and one power
// for the levels above the threshold, four or eight samples at a time in one vector kernel.
#include "GainComputer.h"

#include "TargetGain.h"
#include "VectorKernel.h"

namespace compressor {

namespace {

// F is the vector type of the copy; what is left over at the end runs one sample at a time.
template <class F>
FX_KERNEL_BODY void Body(const float* level, int32_t n, float thresholdDB, float perDB, float* target) {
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
