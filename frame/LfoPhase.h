// An LFO phase held in double precision and kept within one cycle, 0 <= phase < 2 pi, so that
// the smallest step still moves it after any length of run: a phase that grew without bound
// would soon take steps below its own precision and stand still.
#pragma once

#include <cmath>

namespace lfo {

constexpr double kCycle = 6.2831853071795864770;  // 2 pi

// Any finite phase less its whole cycles; exact, since the remainder of a division is.
inline double WholeCyclesOff(double phase) {
  if (phase >= 0.0 && phase < kCycle) return phase;
  double r = std::fmod(phase, kCycle);
  if (r < 0.0) r += kCycle;
  return r < kCycle ? r : 0.0;  // a tiny negative remainder may round up to a whole cycle
}

// A per-frame step of any size, as the step within one cycle that gives the same phases.
inline double StepWithinCycle(double increment) {
  return std::fabs(increment) < kCycle ? increment : std::fmod(increment, kCycle);
}

// The next frame's phase, for a phase within the cycle and a step from StepWithinCycle.
inline double Advance(double phase, double increment) {
  phase += increment;
  if (phase >= kCycle) return phase - kCycle;
  if (phase < 0.0) return phase + kCycle;
  return phase;
}

// Advance for a step that is not negative, which takes a phase within the cycle past its end
// at most, never below 0: the same phases, with one test a frame fewer.
inline double AdvanceForward(double phase, double increment) {
  phase += increment;
  return phase >= kCycle ? phase - kCycle : phase;
}

// A step per frame kept with the rate and sample rate it was worked out for, so that a call
// works it out (two divisions, on the path every call waits for) only when either changes.
class StepMemo {
 public:
  template <class Work>
  double For(float rate, float sampleRate, Work work) {
    if (!(rate == rate_ && sampleRate == sampleRate_)) {
      rate_ = rate;
      sampleRate_ = sampleRate;
      step_ = work(rate, sampleRate);
    }
    return step_;
  }

 private:
  float rate_ = -1.0f;  // no rate a call reads
  float sampleRate_ = 0.0f;
  double step_ = 0.0;
};

}  // namespace lfo
