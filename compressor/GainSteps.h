// The two laws of GainSmoother.h one sample at a time, inline, for loops that interleave them
// with other serial work.
#pragma once

#include <cstdint>

#include "GainSmoother.h"
#include "Lanes.h"

namespace compressor {

// Step(target, gain, k) moves the gain towards target[k] and stores it in gain[k], an element of
// the law's Stored type, which Single() turns into the gain as a single and Singles4() reads
// four at a time; Gain() is the gain after the last step. Step's template argument says whether
// the copy may compare gains as integers (see ExponentialApproach); the linear law ignores it.

// G + (T - G) step, G kept in double. With G and T at most 1 the new gain lies between them (a
// count of 1 lands on the target), so the cap at 1 that the linear law needs is never reached.
// The step is chosen by which side of the gain the target lies on, compared in parallel with the
// difference rather than after it, so the chain from one gain to the next is a subtraction, a
// product and a sum. The comparison gives the sign of T - G exactly (both are at least the
// smallest normal single, so their difference never rounds to zero), and for T = G the product
// is zero whichever step it takes. Both lanes of the vectors carry the same values: their
// comparison gives a mask, so the step is picked without a branch, which the gain hovering
// about its target would mispredict half the time.
//
// The copies with AVX compare the two as the integers their bits make (Step<true>): for
// positive numbers, as both are, those integers are in the same order, and the integer
// comparison, one instruction there, gives its mask a cycle sooner, so that the choice of step
// no longer waits longer than the difference.
//
// The gain is stored as it is kept, both lanes whole: the rounding to a single waits for the
// output, off the chain from one gain to the next, and four stored gains are read back with
// loads that each lie within one store, which the processor forwards without waiting for the
// stores to reach the cache.
class ExponentialApproach {
 public:
  using Stored = Doubles2;
  ExponentialApproach(double g, const SmoothingLaw& law)
      : g_{g, g}, attack_{law.attackStep, law.attackStep}, release_{law.releaseStep, law.releaseStep} {}
  template <bool kCompareBits = false>
  __attribute__((always_inline)) void Step(const float* target, Stored* gain, int32_t k) {
    const double tk = static_cast<double>(target[k]);
    const Doubles2 t{tk, tk};
    Int64s2 below;
    if constexpr (kCompareBits) below = __builtin_bit_cast(Int64s2, g_) > __builtin_bit_cast(Int64s2, t);
    else below = t < g_;
    g_ = g_ + (t - g_) * Select(below, attack_, release_);
    gain[k] = g_;
  }
  double Gain() const { return g_[0]; }
  static float Single(Stored g) { return static_cast<float>(g[0]); }
  __attribute__((always_inline)) static Floats4 Singles4(const Stored* g) {
    typedef double Doubles4 __attribute__((vector_size(32)));
    return __builtin_convertvector((Doubles4{g[0][0], g[1][0], g[2][0], g[3][0]}), Floats4);
  }

 private:
  Doubles2 g_, attack_, release_;
};

// Steps of a single, on the gain as a single, never above 1.
class LinearSteps {
 public:
  using Stored = float;
  LinearSteps(double g, const SmoothingLaw& law)
      : g_(static_cast<float>(g)), attack_(law.attackStep), release_(law.releaseStep) {}
  template <bool kCompareBits = false>
  __attribute__((always_inline)) void Step(const float* target, Stored* gain, int32_t k) {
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
  static float Single(Stored g) { return g; }
  __attribute__((always_inline)) static Floats4 Singles4(const Stored* g) {
    Floats4 v;
    __builtin_memcpy(&v, g, sizeof v);
    return v;
  }

 private:
  float g_, attack_, release_;
};

}  // namespace compressor
