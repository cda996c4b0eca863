// How the applied gain follows the target gain: by exponential approach or by linear steps,
// falling at the attack rate and rising at the release rate, never above 1.
#pragma once

#include <cstdint>

namespace compressor {

// Samples of an attack or release time: the time in samples, rounded to nearest (ties to
// even), plus one. At least 1 also for a negative or unusable sample rate.
float SmoothingCount(float timeMs, float sampleRate);

struct SmoothingLaw {
  bool linear;
  float attackStep;   // 1 / attack count
  float releaseStep;  // 1 / release count
};

SmoothingLaw MakeSmoothingLaw(bool linear, float attackMs, float releaseMs, float sampleRate);

// Moves gain g towards target[0..n) sample by sample, writes each new gain to gain[] and
// returns the last.
float SmoothGains(float g, const SmoothingLaw& law, const float* target, float* gain, int32_t n);

}  // namespace compressor
