// The two smoothing laws of the applied gain.
#include "GainSmoother.h"

#include <cmath>

#include "Lanes.h"
#include "SampleCount.h"

namespace compressor {

SmoothingLaw MakeSmoothingLaw(bool linear, float attackMs, float releaseMs, float sampleRate) {
  return {linear, 1.0f / static_cast<float>(SamplesPlusOne(attackMs, sampleRate)),
          1.0f / static_cast<float>(SamplesPlusOne(releaseMs, sampleRate))};
}

CallValues FormCallValues(const CallInputs& in) {
  return {std::pow(10.0f, in.gainDB / 20.0f), MakeSmoothingLaw(in.linear != 0, in.attackMs, in.releaseMs, in.sampleRate)};
}

namespace {

// The step is chosen by which side of the gain the target lies on, compared in parallel with
// the difference rather than after it, so the chain from one gain to the next is a subtraction,
// a product and a sum. The comparison gives the sign of T - G exactly (both are at least the
// smallest normal single, so their difference never rounds to zero), and for T = G the product
// is zero whichever step it takes.
// Both lanes of the vectors carry the same values: their comparison gives a mask, so the step
// is picked without a branch, which the gain hovering about its target would mispredict.
double Approach(double g, double attack, double release, const float* target, float* gain, int32_t n) {
  const Doubles2 attackStep{attack, attack};
  const Doubles2 releaseStep{release, release};
  Doubles2 gv{g, g};
  for (int32_t k = 0; k < n; ++k) {
    const double tk = static_cast<double>(target[k]);
    const Doubles2 t{tk, tk};
    gv = gv + (t - gv) * Select(t < gv, attackStep, releaseStep);
    gain[k] = static_cast<float>(gv[0]);
  }
  return gv[0];
}

}  // namespace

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
  return Approach(state, attack, release, target, gain, n);
}

}  // namespace compressor
