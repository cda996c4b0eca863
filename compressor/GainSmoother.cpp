// The two smoothing laws of the applied gain.
#include "GainSmoother.h"

#include <cmath>

#include "GainSteps.h"
#include "SampleCount.h"

namespace compressor {

SmoothingLaw MakeSmoothingLaw(bool linear, float attackMs, float releaseMs, float sampleRate) {
  // Time of 10 ms at 48000 Hz is 480 samples, so the step is 1/481.
  return {linear, 1.0f / static_cast<float>(SamplesPlusOne(attackMs, sampleRate)),
          1.0f / static_cast<float>(SamplesPlusOne(releaseMs, sampleRate))};
}

CallValues FormCallValues(const CallInputs& in) {
  // 0 dB gives a factor of 1, 20 dB gives 10.
  return {std::pow(10.0f, in.gainDB / 20.0f), MakeSmoothingLaw(in.linear != 0, in.attackMs, in.releaseMs, in.sampleRate)};
}

namespace {

// Taking the law as a type settles the choice once per block, not at each sample.
template <class Smoother>
double Smooth(Smoother smoother, const float* target, float* gain, int32_t n) {
  for (int32_t k = 0; k < n; ++k) {
    typename Smoother::Stored stored;
    smoother.Step(target + k, &stored, 0);
    gain[k] = Smoother::Single(stored);
  }
  // Not gain[n - 1]: the exponential law's double would lose its low bits between blocks, and n =
  // 0 writes no gain.
  return smoother.Gain();
}

}  // namespace

double SmoothGains(double state, const SmoothingLaw& law, const float* target, float* gain, int32_t n) {
  if (law.linear) return Smooth(LinearSteps(state, law), target, gain, n);
  return Smooth(ExponentialApproach(state, law), target, gain, n);
}

}  // namespace compressor
