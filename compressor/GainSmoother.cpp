// The two smoothing laws of the applied gain.
#include "GainSmoother.h"

#include <cmath>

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

template <bool AttackStepIsLarger>
double Approach(double g, double attack, double release, const float* target, float* gain, int32_t n) {
  for (int32_t k = 0; k < n; ++k) {
    const double d = static_cast<double>(target[k]) - g;
    const double byAttack = d * attack;
    const double byRelease = d * release;
    const double change = AttackStepIsLarger ? (byAttack < byRelease ? byAttack : byRelease)
                                             : (byAttack > byRelease ? byAttack : byRelease);
    g = g + change;
    gain[k] = static_cast<float>(g);
  }
  return g;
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
  // The step is chosen by the sign of T - G (which the rounding of the
  // difference keeps) without a branch, which the gain hovering about its target would
  // mispredict half the time: of the two products, the one with the right step is the smaller
  // when the attack step is the larger, else the larger.
  if (attack >= release) return Approach<true>(state, attack, release, target, gain, n);
  return Approach<false>(state, attack, release, target, gain, n);
}

}  // namespace compressor
