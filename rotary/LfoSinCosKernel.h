// The body of the LFO's sine and cosine, inlined into each instruction-set variant of the
// code that needs them (see LfoSinCos.h for what it computes).
//
// The argument is reduced by the nearest multiple of pi/2 in three exact steps, and short
// series on [-pi/4, pi/4] give both functions; the quadrant swaps and negates them. Every step
// is branch-free arithmetic on 64-bit lanes, so the loop vectorises.
#pragma once

#include <cmath>
#include <cstring>

#include "LfoSinCos.h"

namespace rotary {
namespace sincos {

constexpr double kTwoOverPi = 0.6366197723675814;
// Adding 1.5 * 2^52 rounds a double below 2^51 to an integer held in the low mantissa bits.
constexpr double kRoundingShift = 6755399441055744.0;
// pi/2 in three parts; the first two have 33 significant bits, so q times each is exact for
// the quotients kLfoFastLimit allows.
constexpr double kHalfPi1 = 1.5707963267341256;
constexpr double kHalfPi2 = 6.077100506303966e-11;
constexpr double kHalfPi3 = 2.0222662487959506e-21;

// Taylor coefficients (-1)^n / (2n+1)! and (-1)^n / (2n)!; on |r| <= pi/4 the first omitted
// terms, r^17/17! and r^18/18!, lie below half a unit in the last place of the results.
constexpr double kS3 = -0.16666666666666666, kS5 = 0.008333333333333333, kS7 = -0.0001984126984126984,
                 kS9 = 2.7557319223985893e-06, kS11 = -2.505210838544172e-08, kS13 = 1.6059043836821613e-10,
                 kS15 = -7.647163731819816e-13;
constexpr double kC4 = 0.041666666666666664, kC6 = -0.001388888888888889, kC8 = 2.48015873015873e-05,
                 kC10 = -2.755731922398589e-07, kC12 = 2.08767569878681e-09, kC14 = -1.1470745597729725e-11,
                 kC16 = 4.779477332387385e-14;

inline uint64_t Bits(double x) {
  uint64_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}
inline double FromBits(uint64_t b) {
  double x;
  std::memcpy(&x, &b, sizeof x);
  return x;
}

}  // namespace sincos

// The first count entries (at most kLfoRun). Returns whether every phase was within
// kLfoFastLimit, so every value is finite and at most 1 in magnitude.
__attribute__((always_inline)) inline bool LfoSinCosKernel(const float* phase, double* sine, double* cosine,
                                                          int32_t count) {
  using namespace sincos;

  int32_t far = 0;  // an OR over the run, which vectorises where a maximum would not
  for (int32_t k = 0; k < count; ++k) far |= !(std::fabs(phase[k]) < kLfoFastLimit);
  if (far) {
    for (int32_t k = 0; k < count; ++k) {
      sine[k] = std::sin(static_cast<double>(phase[k]));
      cosine[k] = std::cos(static_cast<double>(phase[k]));
    }
    return false;
  }
  // Two passes, the reduction and then the series: each is a shorter chain of dependent steps
  // than the two together, so the processor overlaps more frames of it.
  double reduced[kLfoRun];
  uint64_t quadrants[kLfoRun];
  for (int32_t k = 0; k < count; ++k) {
    const double x = phase[k];
    const double shifted = x * kTwoOverPi + kRoundingShift;
    const double q = shifted - kRoundingShift;
    reduced[k] = ((x - q * kHalfPi1) - q * kHalfPi2) - q * kHalfPi3;
    quadrants[k] = Bits(shifted);
  }
  for (int32_t k = 0; k < count; ++k) {
    const double r = reduced[k];
    const double r2 = r * r;
    // The series in r^2 are evaluated in pairs (Estrin's scheme), so the processor works on
    // several terms at once instead of waiting on one long chain.
    const double r4 = r2 * r2;
    const double r8 = r4 * r4;
    const double sinSeries = ((kS3 + kS5 * r2) + (kS7 + kS9 * r2) * r4) + ((kS11 + kS13 * r2) + kS15 * r4) * r8;
    const double cosSeries = ((kC4 + kC6 * r2) + (kC8 + kC10 * r2) * r4) + ((kC12 + kC14 * r2) + kC16 * r4) * r8;
    const double s = r + r * r2 * sinSeries;
    const double c = 1.0 - 0.5 * r2 + r4 * cosSeries;
    // The quadrant is q mod 4, read from the low bits of the shifted sum: odd quadrants swap
    // the two series, and the sign bit flips where each function is negative.
    const uint64_t quadrant = quadrants[k];
    const uint64_t swap = 0 - (quadrant & 1);
    const uint64_t sBits = Bits(s), cBits = Bits(c);
    const uint64_t sinBits = ((sBits & ~swap) | (cBits & swap)) ^ ((quadrant & 2) << 62);
    const uint64_t cosBits = ((cBits & ~swap) | (sBits & swap)) ^ (((quadrant + 1) & 2) << 62);
    sine[k] = FromBits(sinBits);
    cosine[k] = FromBits(cosBits);
  }
  return true;
}

}  // namespace rotary
