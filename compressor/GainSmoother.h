// How the applied gain follows the target gain: by exponential approach or by linear steps,
// falling at the attack rate and rising at the release rate, never above 1.
#pragma once

#include <cstdint>

namespace compressor {

struct SmoothingLaw {
  bool linear;
  float attackStep;   // 1 / attack count
  float releaseStep;  // 1 / release count
};

// The counts are the attack and release times in samples, rounded to nearest (ties to even),
// plus one: at least 1, also for a negative or unusable time or sample rate.
SmoothingLaw MakeSmoothingLaw(bool linear, float attackMs, float releaseMs, float sampleRate);

// What a processing call forms before its first sample, and what from.
struct CallInputs {
  float gainDB, attackMs, releaseMs, sampleRate;
  uint32_t linear;
};
struct CallValues {
  float makeUp;  // 10^(gain / 20)
  SmoothingLaw law;
};
CallValues FormCallValues(const CallInputs& in);

// Moves the gain g towards target[0..n) sample by sample, writes each new gain to gain[] as a
// single and returns the last. The exponential law keeps g in double between samples: a gain
// rounded to a single at every sample moves by a whole number of its units per step, which at
// release counts of some 10^5 samples lengthens or shortens the time constant measurably.
double SmoothGains(double g, const SmoothingLaw& law, const float* target, float* gain, int32_t n);

}  // namespace compressor
