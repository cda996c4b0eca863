// The target gain of each sample, computed for a block at once: one logarithm, and one power
// for the levels above the threshold, four or eight samples at a time in one vector kernel.
#include "GainComputer.h"

#include "TargetGain.h"
#include "VectorKernel.h"

namespace compressor {

void TargetGainsBaseline(const float* level, int32_t n, float thresholdDB, float perDB, float* target) {
  TargetGainsOf<Floats4>(level, n, thresholdDB, perDB, target);
}

FX_AVX2_COPY void TargetGainsAvx2(const float* level, int32_t n, float thresholdDB, float perDB, float* target) {
  TargetGainsOf<Floats8>(level, n, thresholdDB, perDB, target);
}

namespace {
const auto kTargetGains = ChooseKernel(TargetGainsBaseline, TargetGainsAvx2);
}

void TargetGains(const float* level, int32_t n, float thresholdDB, float ratioFactor, float* target) {
  kTargetGains(level, n, thresholdDB, OctavesPerDBOfOvershoot(ratioFactor), target);
}

float OctavesPerDBOfOvershoot(float ratioFactor) { return (1.0f - 1.0f / ratioFactor) * kOctavesPerDB; }

}  // namespace compressor
