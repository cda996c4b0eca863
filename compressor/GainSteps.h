// The two laws of GainSmoother.h one sample at a time, inline, for loops that interleave them
// with other serial work.
#pragma once

#include <cstdint>

#include "GainSmoother.h"
#include "Lanes.h"

namespace compressor {

// Step(target, gain, k) moves the gain towards target[k] and writes it to gain[k] as a single;
// Gain() is the gain after the last step.

// G + (T - G) step, G kept in double. With G and T at most 1 the new gain lies between them (a
// count of 1 lands on the target), so the cap at 1 that the linear law needs is never reached.
// The step is chosen by which side of the gain the target lies on, compared in parallel with the
// difference rather than after it, so the chain from one gain to the next is a subtraction, a
// product and a sum. The comparison gives the sign of T - G exactly (both are at least the
// smallest normal single, so their difference never rounds to zero), and for T = G the product
// is zero whichever step it takes. Both lanes of the vectors carry the same values: their
// comparison gives a mask, so the step is picked without a branch, which the gain hovering
// about its target would mispredict half the time.
class ExponentialApproach {
 public:
  ExponentialApproach(double g, const SmoothingLaw& law)
      : g_{g, g}, attack_{law.attackStep, law.attackStep}, release_{law.releaseStep, law.releaseStep} {}
  __attribute__((always_inline)) void Step(const float* target, float* gain, int32_t k) {
    const double tk = static_cast<double>(target[k]);
    const Doubles2 t{tk, tk};
    g_ = g_ + (t - g_) * Select(t < g_, attack_, release_);
    gain[k] = static_cast<float>(g_[0]);
  }
  double Gain() const { return g_[0]; }

 private:
  Doubles2 g_, attack_, release_;
};

// Steps of a single, on the gain as a single, never above 1.
class LinearSteps {
 public:
  LinearSteps(double g, const SmoothingLaw& law)
      : g_(static_cast<float>(g)), attack_(law.attackStep), release_(law.releaseStep) {}
  __attribute__((always_inline)) void Step(const float* target, float* gain, int32_t k) {
    const float t = target[k];
    float g = g_;
    if (g >= t) {
      g = g - attack_;
      if (g < t) g = t;
    } else {
      g = g + release_;
      if (g > t) g = t;
    }
    g_ = g < 1.0f ? g : 1.0f;
    gain[k] = g_;
  }
  double Gain() const { return g_; }

 private:
  float g_, attack_, release_;
};

}  // namespace compressor
