// Cosine by reduction to [-pi/4, pi/4] and short polynomials, in double precision: the result
// is stored as a single, so its error stays far below the single's last bit.
#include "LfoCosine.h"

#include <cmath>
#include <cstdint>

namespace flanger {

namespace {
constexpr double kTwoOverPi = 0.63661977236758134308;
// pi/2 split into three parts so n * part is exact for the reduction.
constexpr double kHalfPi1 = 1.5707963267341256e+00;
constexpr double kHalfPi2 = 6.0771005065061922e-11;
constexpr double kHalfPi3 = 2.0222662487959506e-21;
}  // namespace

__attribute__((optimize("tree-vectorize"))) void LfoCosines(const float* phase, float* out, size_t count) {
  for (size_t k = 0; k < count; ++k) {
    // cos is even: reduce |x|, so a truncating conversion rounds n to nearest in any mode.
    const double x = std::fabs(static_cast<double>(phase[k]));
    const int32_t n = static_cast<int32_t>(x * kTwoOverPi + 0.5);
    const double dn = static_cast<double>(n);
    const double r = ((x - dn * kHalfPi1) - dn * kHalfPi2) - dn * kHalfPi3;
    const double r2 = r * r;
    const double c = 1.0 + r2 * (-0.5 + r2 * (1.0 / 24 + r2 * (-1.0 / 720 + r2 * (1.0 / 40320 +
                     r2 * (-1.0 / 3628800 + r2 * (1.0 / 479001600 + r2 * (-1.0 / 87178291200.0)))))));
    const double s = r * (1.0 + r2 * (-1.0 / 6 + r2 * (1.0 / 120 + r2 * (-1.0 / 5040 + r2 * (1.0 / 362880 +
                     r2 * (-1.0 / 39916800 + r2 * (1.0 / 6227020800.0)))))));
    // Quadrants 0..3 of n give cos, -sin, -cos, sin of the remainder.
    const double v = (n & 1) ? s : c;
    out[k] = static_cast<float>(((n + 1) & 2) ? -v : v);
  }
}

}  // namespace flanger
