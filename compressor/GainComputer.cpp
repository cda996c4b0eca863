// The target gain of each sample, computed for a block at once: one logarithm, and one power
// for the levels above the threshold.
#include "GainComputer.h"

#include <cfloat>

#include "FastLog2Exp2.h"

namespace compressor {

namespace {
constexpr float kDBPerOctave = 6.02059991f;     // 20 log10(2)
constexpr float kOctavesPerDB = 0.166096405f;   // 1 / (20 log10(2))
constexpr float kSmallestExponent = -126.0f;    // 2^-126, the smallest normal gain
}  // namespace

// With the level D in dB and the output level O = (D - Th) / R + Th, the gain 10^(O/20) / E is
// 10^(-(D - Th)(1 - 1/R) / 20): written so, it needs no division by the level.
void TargetGains(const float* level, int32_t n, float thresholdDB, float ratioFactor, float* target) {
  const float slope = 1.0f - 1.0f / ratioFactor;
  for (int32_t k = 0; k < n; ++k) {
    const float e = level[k];
    // A level below the smallest normal number is silence (and is flushed to 0 anyway).
    const bool audible = e >= FLT_MIN;
    const float levelDB = audible ? Log2Positive(audible ? e : 1.0f) * kDBPerOctave : kSilenceDB;
    float y = -((levelDB - thresholdDB) * slope) * kOctavesPerDB;
    // Keeps the exponent in range; a product that is not a number leaves the gain at 1.
    y = y <= 0.0f ? y : 0.0f;
    y = y >= kSmallestExponent ? y : kSmallestExponent;
    const float gain = Exp2NonPositive(y);
    target[k] = levelDB > thresholdDB ? gain : 1.0f;
  }
}

}  // namespace compressor
