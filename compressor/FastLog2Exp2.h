// Base-2 logarithm and power in single precision, written as plain arithmetic on the bits so
// that a loop over a block compiles to vector code. Both are within a few units in the last
// place over the ranges they take.
#pragma once

#include <cstdint>

namespace compressor {

// log2(x) for a positive normal x; +infinity gives 128.
inline float Log2Positive(float x) {
  // Split x into 2^e * m with m in [sqrt(1/2), sqrt(2)), so that t below stays small.
  constexpr int32_t kSqrtHalfBits = 0x3f3504f3;
  const int32_t bits = __builtin_bit_cast(int32_t, x);
  const int32_t e = (bits - kSqrtHalfBits) >> 23;
  const float m = __builtin_bit_cast(float, bits - static_cast<int32_t>(static_cast<uint32_t>(e) << 23));
  // log2(m) = 2 / ln 2 * atanh(t) with t = (m - 1) / (m + 1), |t| < 0.1716.
  const float t = (m - 1.0f) / (m + 1.0f);
  const float t2 = t * t;
  // The series to t^7: the next term, t^9 / 9, stays below 2e-8.
  const float series = (((t2 * (1.0f / 7.0f) + (1.0f / 5.0f)) * t2 + (1.0f / 3.0f)) * t2 + 1.0f) * t;
  return static_cast<float>(e) + series * 2.88539008f;
}

// 2^y for y in [-126, 0]. Needs rounding to nearest, which every processing call establishes.
inline float Exp2NonPositive(float y) {
  // Adding 1.5 * 2^23 rounds y to the nearest integer i in the low mantissa bits; f = y - i.
  constexpr float kRoundingMagic = 12582912.0f;
  const float shifted = y + kRoundingMagic;
  const int32_t i = __builtin_bit_cast(int32_t, shifted) - __builtin_bit_cast(int32_t, kRoundingMagic);
  const float f = y - (shifted - kRoundingMagic);
  // 2^f = e^(f ln 2) for |f| <= 1/2: its Taylor series to the sixth power (the rest is below
  // 1.3e-7 of the result).
  const float u = f * 0.693147181f;
  const float p =
      (((((u * (1.0f / 720.0f) + (1.0f / 120.0f)) * u + (1.0f / 24.0f)) * u + (1.0f / 6.0f)) * u + 0.5f) * u + 1.0f) * u + 1.0f;
  const float scale = __builtin_bit_cast(float, (i + 127) << 23);
  return p * scale;
}

}  // namespace compressor
