// The two smoothing laws of the applied gain.
#include "GainSmoother.h"

#include <cmath>

namespace compressor {

float SmoothingCount(float timeMs, float sampleRate) {
  const float count = std::nearbyint(timeMs / 1000.0f * sampleRate) + 1.0f;
  return count >= 1.0f ? count : 1.0f;
}

SmoothingLaw MakeSmoothingLaw(bool linear, float attackMs, float releaseMs, float sampleRate) {
  return {linear, 1.0f / SmoothingCount(attackMs, sampleRate), 1.0f / SmoothingCount(releaseMs, sampleRate)};
}

float SmoothGains(float g, const SmoothingLaw& law, const float* target, float* gain, int32_t n) {
  const float attack = law.attackStep;
  const float release = law.releaseStep;
  if (law.linear) {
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
  } else {
    // g + (t - g) / count, written as the weighted mean g (1 - step) + t step: the same
    // approach, with no division on the sample-to-sample path, and a count of 1 lands on the
    // target exactly.
    const float attackKeep = 1.0f - attack;
    const float releaseKeep = 1.0f - release;
    for (int32_t k = 0; k < n; ++k) {
      const float t = target[k];
      // Both candidates are formed while the comparison runs, so only one product and one sum
      // lie on the path from one sample's gain to the next. A weighted mean of a gain and a
      // target that are both at most 1 stays at most 1 (1 - step + step rounds to 1), so the
      // cap at 1 that the linear law needs is never reached here.
      const float falling = g * attackKeep + t * attack;
      const float rising = g * releaseKeep + t * release;
      g = g >= t ? falling : rising;
      gain[k] = g;
    }
  }
  return g;
}

}  // namespace compressor
