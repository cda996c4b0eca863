// The larger of a held peak and the magnitudes of a block of samples, four at a time. Samples
// that are not numbers never raise the peak.
#pragma once

#include <cstdint>

#include "Lanes.h"

namespace compressor {

// The same for one sample, without a branch: the comparison is the one a maximum instruction
// makes, and the magnitude is taken by clearing the sign bit.
inline float HeldPeakOf(float peak, float v) {
  const float a = __builtin_bit_cast(float, __builtin_bit_cast(uint32_t, v) & 0x7fffffffu);
  return a > peak ? a : peak;
}

// The larger, lane by lane, of held peaks and the magnitudes of four samples.
inline Floats4 HeldPeak4(Floats4 held, Floats4 x) {
  const Floats4 a = __builtin_bit_cast(Floats4, __builtin_bit_cast(Ints4, x) & (Ints4{} + 0x7fffffff));
  // A comparison with a value that is not a number is false, so the held value stays.
  return Select(a > held, a, held);
}

inline float HeldPeak(float peak, const float* v, int32_t n) {
  int32_t k = 0;
  if (n >= 4) {
    Floats4 held = Floats4{} + peak;
    for (; k + 4 <= n; k += 4) {
      Floats4 x;
      __builtin_memcpy(&x, v + k, sizeof x);
      held = HeldPeak4(held, x);
    }
    for (int32_t j = 0; j < 4; ++j) peak = held[j] > peak ? held[j] : peak;
  }
  for (; k < n; ++k) {
    const float a = v[k] < 0.0f ? -v[k] : v[k];
    peak = a > peak ? a : peak;
  }
  return peak;
}

}  // namespace compressor
