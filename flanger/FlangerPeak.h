// The flanger's meter peak: each frame it decays by a fixed factor, and a left output above the
// decayed value replaces it.
#pragma once

#include <cstdint>
#include <limits>

namespace flanger {

constexpr double kPeakDecay = 0.99997;  // per processed frame

// The peak is a single, decayed in double and rounded back each frame:
//   decayed = single(double(peak) * kPeakDecay);  peak = out > decayed ? out : decayed
// (an infinite output left out, as it would hold the peak for ever). Held here as a double,
// which shortens the chain every frame waits on to the multiply and a mask: rounding a double
// toward zero to a single clears its low 29 mantissa bits, so the masked double is the single
// the rounding gives, as long as that is a normal number. Below the singles' normal range the
// rounding flushes to zero and the mask does not; such a double then stands for a zero of its
// sign and converts to it. It compares with every output as that zero does, except that a zero
// output exceeds a negative one, so a new maximum is confirmed against the single itself. A new
// maximum is rare, which keeps the comparison off the chain.
struct DecayingPeak {
  typedef double Lane __attribute__((vector_size(2 * sizeof(double))));
  typedef int64_t LaneBits __attribute__((vector_size(2 * sizeof(int64_t))));
  static constexpr int64_t kSingleMantissa = ~((int64_t{1} << 29) - 1);

  Lane value;  // in both lanes; a vector, so the mask stays in a floating-point register

  explicit DecayingPeak(float start) : value(Lane{static_cast<double>(start), static_cast<double>(start)}) {}
  void Take(float out) {
    const Lane decayed = (Lane)((LaneBits)(value * kPeakDecay) & kSingleMantissa);
    const double candidate = static_cast<double>(out);
    if (__builtin_expect(candidate > decayed[0], 0) && out > static_cast<float>(decayed[0]) &&
        out <= std::numeric_limits<float>::max())
      value = Lane{candidate, candidate};
    else
      value = decayed;
  }
  float Value() const { return static_cast<float>(value[0]); }
};

}  // namespace flanger
