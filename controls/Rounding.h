// Rounding to the nearest integer with halfway cases going to the even one, computed without
// relying on the floating-point rounding mode of the calling thread (a host may change it).
#pragma once

#include <cmath>
#include <cstdint>

namespace glyph {

// The integer nearest to num / den, exactly, a halfway case going to the even integer.
// den must not be 0.
inline int64_t NearestRatio(int64_t num, int64_t den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  int64_t q = num / den;
  int64_t r = num % den;
  if (r < 0) {  // make r the non-negative remainder of a floor division
    r += den;
    q -= 1;
  }
  const int64_t twice = 2 * r;
  if (twice > den || (twice == den && q % 2 != 0)) q += 1;
  return q;
}

// The integer nearest to x, a halfway case going to the even integer; x is first limited to
// the range of a 32-bit integer, so that no conversion overflows. NaN gives 0.
inline int64_t NearestEven(double x) {
  if (std::isnan(x)) return 0;
  if (x > 2147483647.0) x = 2147483647.0;
  if (x < -2147483648.0) x = -2147483648.0;
  double r = std::floor(x);
  const double d = x - r;
  if (d > 0.5 || (d == 0.5 && std::fmod(r, 2.0) != 0.0)) r += 1.0;
  return static_cast<int64_t>(r);
}

}  // namespace glyph
