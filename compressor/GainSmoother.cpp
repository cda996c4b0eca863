// The two smoothing laws of the applied gain.
#include "GainSmoother.h"

#include "SampleCount.h"

namespace compressor {

SmoothingLaw MakeSmoothingLaw(bool linear, float attackMs, float releaseMs, float sampleRate) {
  return {linear, 1.0f / static_cast<float>(SamplesPlusOne(attackMs, sampleRate)),
          1.0f / static_cast<float>(SamplesPlusOne(releaseMs, sampleRate))};
}

double SmoothGains(double state, const SmoothingLaw& law, const float* target, float* gain, int32_t n) {
  const float attack = law.attackStep;
  const float release = law.releaseStep;
  if (law.linear) {
    // Steps of a single, on the gain as a single.
    float g = static_cast<float>(state);
    for (int32_t k = 0; k < n; ++k) {
      const float t = target[k];
      if (g >= t) {
        g = g - attack;
        if (g < t) g = t;
      } else {
        g = g + release;
        if (g > t) g = t;
      }
      g = g < 1.0f ? g : 1.0f;
      gain[k] = g;
    }
    return g;
  }
  // G + (T - G) step. With G and T at most 1 the new gain lies between them (a count of 1
  // lands on the target), so the cap at 1 that the linear law needs is never reached here.
  double g = state;
  for (int32_t k = 0; k < n; ++k) {
    const double t = target[k];
    const double step = g >= t ? attack : release;
    g = g + (t - g) * step;
    gain[k] = static_cast<float>(g);
  }
  return g;
}

}  // namespace compressor
