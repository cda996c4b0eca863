// The compressor's level detector: a 120-sample moving average splits the sum of both channels
// into a low band (the average) and a high band (the centre sample minus the average), whose
// squares are kept in rings and summed over 1024 and 128 samples.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>

namespace compressor {

constexpr int32_t kRingLength = 2048;  // samples, all five rings
constexpr uint32_t kRingMask = kRingLength - 1;
constexpr int32_t kAverageWindow = 120;  // samples of the moving average
constexpr int32_t kCentreDelay = 60;     // samples from the newest to the centre of that window
constexpr int32_t kHighWindow = 128;     // samples of the high band's RMS
constexpr int32_t kLowWindow = 1024;     // samples of the low band's RMS
constexpr int32_t kLowNormaliser = 2048; // the low band's sum is divided by twice its length

// The largest m <= n such that the ring positions w .. w+m-1, and those 60, 120, 128 and 1024
// samples earlier, each lie in one piece of the ring: a run of that length reads and writes
// every ring as a plain array. Each ring, read at its lag, next wraps where the index reaches
// that lag (or the ring's end), so the room is what is left up to the next of those.
inline int32_t ContiguousFrames(uint32_t w, int32_t n) {
  const auto i = static_cast<int32_t>(w & kRingMask);
  const int32_t next = i < kCentreDelay     ? kCentreDelay
                       : i < kAverageWindow ? kAverageWindow
                       : i < kHighWindow    ? kHighWindow
                       : i < kLowWindow     ? kLowWindow
                                            : kRingLength;
  return n < next - i ? n : next - i;
}

// The longest run the shipped detector measures at once: shorter than every window, so the
// entries that leave the windows during a run were all written before it.
constexpr int32_t kMaxRun = 64;

// The detector's input, the sum of both channels; a sample that is not finite counts as
// silence, so it cannot stay in the running sums.
inline float ChannelSum(float left, float right) {
  const float sum = left + right;
  return std::fabs(sum) <= FLT_MAX ? sum : 0.0f;
}

// Rounding can leave a sum of squares just below zero; a sum that is not a number restarts.
// The test is a branch, which the processor predicts (a sum rarely changes sides), so that the
// next sample's sum waits on the addition alone: a maximum, a blend or a conditional move would
// lengthen every step of the chain from one sum to the next. The empty statement, which the
// compiler may neither remove nor run on the other path, keeps the reset a branch.
template <class Sum>
inline Sum NotBelowZero(Sum sum) {
  if (__builtin_expect(!(sum > 0), 0)) {
    sum = 0;
    __asm__ volatile("");
  }
  return sum;
}

// One sample's step of the three double sums: the mono sum takes its step (the entering sum
// less the leaving one), the moving average and the centre sample give the two bands' squares,
// and those go into the band sums against the squares leaving them. The squares are returned
// for the rings.
struct BandSquares {
  float high, low;
};

// A band sum's step: the entering square less the leaving one. kReset false leaves out the
// reset below zero, for runs that test their sums afterwards.
template <bool kReset = true>
__attribute__((always_inline)) inline double NextBandSum(double sum, float entering, double leaving) {
  const double next = sum + (static_cast<double>(entering) - leaving);
  if constexpr (kReset) return NotBelowZero(next);
  return next;
}

template <bool kReset = true>
__attribute__((always_inline)) inline BandSquares StepSums(double& monoSum, double& highSum, double& lowSum,
                                                           double monoStep, float centre, double highLeaving,
                                                           double lowLeaving) {
  monoSum += monoStep;
  const float average = static_cast<float>(monoSum * (1.0 / kAverageWindow));
  const float residual = centre - average;
  const BandSquares squares{residual * residual, average * average};
  highSum = NextBandSum<kReset>(highSum, squares.high, highLeaving);
  lowSum = NextBandSum<kReset>(lowSum, squares.low, lowLeaving);
  return squares;
}

// The level the two band sums give: sqrt(high sum / 128) + sqrt(low sum / 2048).
__attribute__((always_inline)) inline float LevelOf(double highSum, double lowSum) {
  const float highMean = static_cast<float>(highSum) * (1.0f / kHighWindow);
  const float lowMean = static_cast<float>(lowSum) * (1.0f / kLowNormaliser);
  return std::sqrt(highMean) + std::sqrt(lowMean);
}

class DetectorRun;

// Sum is the type of the three running sums. The shipped detector keeps them in double: sums
// updated for hours in single precision drift, and the residue stays after the signal stops.
// The single-precision form is kept so that the drift can be measured against it.
template <class Sum>
class TwoBandDetector {
 public:
  TwoBandDetector();

  // Writes the channel sums mono[0..n) at the ring positions w, w+1, ... and gives the level
  // of each sample: sqrt(high sum / 128) + sqrt(low sum / 2048).
  void Measure(uint32_t w, const float* mono, int32_t n, float* level);

  // Sums the three windows that end just before position w afresh. Called once per ring
  // length, so neither rounding drift nor a huge sample that has left its window lingers.
  void Resync(uint32_t w);

  Sum MonoSum() const { return FMonoSum; }
  Sum HighSum() const { return FHighSum; }
  Sum LowSum() const { return FLowSum; }

 private:
  friend class DetectorRun;
  friend float MeasureSample(TwoBandDetector<double>& detector, uint32_t w, float mono);
  std::unique_ptr<float[]> FMonoBuf;    // left-plus-right input sums
  std::unique_ptr<float[]> FHighSqBuf;  // squared high-band residuals
  std::unique_ptr<float[]> FLowSqBuf;   // squared moving averages
  Sum FMonoSum{};                       // last 120 entries of FMonoBuf
  Sum FHighSum{};                       // last 128 entries of FHighSqBuf
  Sum FLowSum{};                        // last 1024 entries of FLowSqBuf
};

// Sample by sample in single precision; in runs of DetectorRun in double.
template <>
void TwoBandDetector<float>::Measure(uint32_t w, const float* mono, int32_t n, float* level);
template <>
void TwoBandDetector<double>::Measure(uint32_t w, const float* mono, int32_t n, float* level);

extern template class TwoBandDetector<float>;
extern template class TwoBandDetector<double>;

}  // namespace compressor
