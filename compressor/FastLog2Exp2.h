// Base-2 logarithm and power in single precision, written as plain arithmetic on the bits, for
// one float or for a vector of floats alike: a lane of a vector gets exactly what the scalar
// form gives for it. Both are within a few units in the last place over the ranges they take.
#pragma once

#include <cstdint>

#include "Lanes.h"

namespace compressor {

// i << 23, on the bits, so that negative i shift as the processor shifts them.
template <class I, class U>
__attribute__((always_inline)) inline I ShiftToExponent(I i) {
  return __builtin_bit_cast(I, static_cast<U>(__builtin_bit_cast(U, i) << 23));
}

// log2(x) for a positive normal x; +infinity gives 128.
template <class F>
__attribute__((always_inline)) inline F Log2Positive(F x) {
  using I = typename Lanes<F>::Int;
  // Split x into 2^e * m with m in [sqrt(1/2), sqrt(2)), so that t below stays small.
  constexpr int32_t kSqrtHalfBits = 0x3f3504f3;
  const I bits = __builtin_bit_cast(I, x);
  const I fromSqrtHalf = bits - kSqrtHalfBits;
  const I e = fromSqrtHalf >> 23;
  // bits - (e << 23), with one operation fewer before the division that waits on it.
  const F m = __builtin_bit_cast(F, static_cast<I>((fromSqrtHalf & 0x7fffff) + kSqrtHalfBits));
  // log2(m) = 2 / ln 2 * atanh(t) with t = (m - 1) / (m + 1), |t| < 0.1716.
  const F t = (m - 1.0f) / (m + 1.0f);
  const F t2 = t * t;
  // The series to t^7: the next term, t^9 / 9, stays below 2e-8.
  const F series = (((t2 * (1.0f / 7.0f) + (1.0f / 5.0f)) * t2 + (1.0f / 3.0f)) * t2 + 1.0f) * t;
  return Lanes<F>::FromInt(e) + series * 2.88539008f;
}

// Adding 1.5 * 2^23 to a float of magnitude below 2^22 rounds it to the nearest integer (ties
// to even), in the low mantissa bits of the sum.
inline constexpr float kRoundingMagic = 12582912.0f;

// y rounded to the nearest integer (ties to even), from shifted = y + kRoundingMagic; the AVX
// copies, whose eight-lane vectors only they use, round in one instruction instead of two
// additions in turn. Either gives the same value (a rounding of a y in [-0.5, 0) to -0 instead
// of +0 leaves y less it the same).
template <class F>
__attribute__((always_inline)) inline F RoundedToInteger(F, F shifted) {
  return shifted - kRoundingMagic;
}
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
__attribute__((always_inline)) inline Floats8 RoundedToInteger(Floats8 y, Floats8) {
  Floats8 r;
  __asm__("vroundps $8, %1, %0" : "=x"(r) : "x"(y));  // to nearest, raising no exception
  return r;
}
#endif

// 2^y for y in [-126, 0]. Needs rounding to nearest, which every processing call establishes.
template <class F>
__attribute__((always_inline)) inline F Exp2NonPositive(F y) {
  using I = typename Lanes<F>::Int;
  using U = typename Lanes<F>::Uint;
  // The nearest integer i to y, in the low mantissa bits of shifted; f = y - i.
  const F shifted = y + kRoundingMagic;
  const I i = __builtin_bit_cast(I, shifted) - __builtin_bit_cast(int32_t, kRoundingMagic);
  const F f = y - RoundedToInteger(y, shifted);
  // 2^f = e^(f ln 2) for |f| <= 1/2: its Taylor series to the sixth power (the rest is below
  // 1.3e-7 of the result).
  const F u = f * 0.693147181f;
  const F p = (((((u * (1.0f / 720.0f) + (1.0f / 120.0f)) * u + (1.0f / 24.0f)) * u + (1.0f / 6.0f)) * u + 0.5f) * u +
               1.0f) * u + 1.0f;
  const F scale = __builtin_bit_cast(F, ShiftToExponent<I, U>(i + 127));
  return p * scale;
}

}  // namespace compressor
