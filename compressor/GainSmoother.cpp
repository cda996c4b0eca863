// The two smoothing laws of the applied gain.
#include "GainSmoother.h"

#include <cmath>

#include "GainSteps.h"
#include "SampleCount.h"

namespace compressor {

SmoothingLaw MakeSmoothingLaw(bool linear, float attackMs, float releaseMs, float sampleRate) {
  return {linear, 1.0f / static_cast<float>(SamplesPlusOne(attackMs, sampleRate)),
          1.0f / static_cast<float>(SamplesPlusOne(releaseMs, sampleRate))};
}

CallValues FormCallValues(const CallInputs& in) {
  return {std::pow(10.0f, in.gainDB / 20.0f), MakeSmoothingLaw(in.linear != 0, in.attackMs, in.releaseMs, in.sampleRate)};
}

double SmoothGains(double state, const SmoothingLaw& law, const float* target, float* gain, int32_t n) {
  if (law.linear) {
    LinearSteps steps(state, law);
    for (int32_t k = 0; k < n; ++k) steps.Step(target, gain, k);
    return steps.Gain();
  }
  ExponentialApproach approach(state, law);
  for (int32_t k = 0; k < n; ++k) approach.Step(target, gain, k);
  return approach.Gain();
}

}  // namespace compressor
