// The gate's per-call values: two exponentials and three roundings to whole samples.
#include "GateBlockValues.h"

#include <cmath>

namespace gate {

namespace {
constexpr double kLn10 = 2.30258509299404568402;
}

int32_t StepCount(float ms, float sampleRate) {
  double samples = static_cast<double>(ms) / 1000.0 * static_cast<double>(sampleRate);
  if (!(samples > 0.0)) samples = 0.0;
  if (samples > static_cast<double>(kMaxSteps)) samples = static_cast<double>(kMaxSteps);
  return static_cast<int32_t>(std::nearbyint(samples)) + 1;
}

BlockValues FormBlockValues(float thresholdDB, float gainDB, float attackMs, float releaseMs, float holdMs,
                            float sampleRate) {
  BlockValues v{};
  v.thresholdFactor = static_cast<float>(std::exp(kLn10 * static_cast<double>(thresholdDB) / 20.0));
  v.outputFactor = static_cast<float>(std::exp(kLn10 * static_cast<double>(gainDB) / 20.0) * 2.0);
  v.attackSteps = StepCount(attackMs, sampleRate);
  v.releaseSteps = StepCount(releaseMs, sampleRate);
  v.holdSamples = static_cast<float>(StepCount(holdMs, sampleRate));
  return v;
}

}  // namespace gate
