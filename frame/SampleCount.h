// A time in milliseconds at a sample rate as a whole number of samples plus one, the count the
// effects' envelopes and smoothers step over.
#pragma once

#include <cmath>
#include <cstdint>

// The longest count of samples a time may give; the count plus one still fits 32 bits.
constexpr int32_t kMaxSampleCount = INT32_MAX - 1;

// ms / 1000 x rate rounded to nearest, ties to even, plus one. The product of two singles is
// exact in double and the division then rounds once, so a time that falls exactly halfway
// between two samples is seen as such. Times or rates that are negative or not numbers count as
// 0 samples and absurdly long ones stop at kMaxSampleCount: the result lies in 1..INT32_MAX.
inline int32_t SamplesPlusOne(float ms, float sampleRate) {
  double samples = static_cast<double>(ms) * static_cast<double>(sampleRate) / 1000.0;
  if (!(samples > 0.0)) samples = 0.0;
  if (samples > static_cast<double>(kMaxSampleCount)) samples = static_cast<double>(kMaxSampleCount);
  return static_cast<int32_t>(std::nearbyint(samples)) + 1;
}
