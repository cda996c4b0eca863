// The flanger's meter peak: each frame it decays by a fixed factor, and a left output above the
// decayed value replaces it. Two forms that give the same singles, so either may run.
#pragma once

#include <cstdint>
#include <cstring>
#include <limits>

namespace flanger {

constexpr double kPeakDecay = 0.99997;  // per processed frame

// Held as a single: the decay is worked out in double and rounded back, as the peak is defined.
struct SinglePeak {
  float value;
  explicit SinglePeak(float start) : value(start) {}
  void Take(float out) {
    const float decayed = static_cast<float>(static_cast<double>(value) * kPeakDecay);
    // An infinity would hold the peak for ever.
    value = (out > decayed && out <= std::numeric_limits<float>::max()) ? out : decayed;
  }
  float Value() const { return value; }
};

// Held as a double, which shortens the chain every frame waits on (a multiply, a mask and a
// maximum instead of two conversions around the multiply). Rounding a positive double toward
// zero to a single clears its low 29 mantissa bits, so the mask gives the single the conversion
// would, as long as that is a normal number. Below the singles' normal range the conversion
// flushes to zero, the mask does not: such a value then stands for zero, which compares with
// every output as zero does (outputs are zero or normal), decays to values that stand for zero
// again and converts to zero at the end. That holds for a peak that is not negative, which
// is what processing leaves; any other start takes SinglePeak.
struct DoublePeak {
  typedef double Lane __attribute__((vector_size(2 * sizeof(double))));
  typedef int64_t LaneBits __attribute__((vector_size(2 * sizeof(int64_t))));
  static constexpr int64_t kSingleMantissa = ~((int64_t{1} << 29) - 1);

  Lane value;  // in both lanes; as a vector, so the mask stays in a floating-point register
  explicit DoublePeak(float start) : value(Lane{static_cast<double>(start), static_cast<double>(start)}) {}
  static bool Holds(float start) { return start >= 0.0f; }
  void Take(float out) {
    const Lane decayed = (Lane)((LaneBits)(value * kPeakDecay) & kSingleMantissa);
    // Rarely taken, so the chain runs through the multiply and the mask alone. (An infinity
    // would hold the peak for ever.)
    const double candidate = static_cast<double>(out);
    if (__builtin_expect(candidate > decayed[0] && out <= std::numeric_limits<float>::max(), 0))
      value = Lane{candidate, candidate};
    else
      value = decayed;
  }
  float Value() const { return static_cast<float>(value[0]); }
};

}  // namespace flanger
