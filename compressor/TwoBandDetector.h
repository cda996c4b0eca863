// The compressor's level detector: a 120-sample moving average splits the sum of both channels
// into a low band (the average) and a high band (the centre sample minus the average), whose
// squares are kept in rings and summed over 1024 and 128 samples.
#pragma once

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
// every ring as a plain array.
int32_t ContiguousFrames(uint32_t w, int32_t n);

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
  std::unique_ptr<float[]> FMonoBuf;    // left-plus-right input sums
  std::unique_ptr<float[]> FHighSqBuf;  // squared high-band residuals
  std::unique_ptr<float[]> FLowSqBuf;   // squared moving averages
  Sum FMonoSum{};                       // last 120 entries of FMonoBuf
  Sum FHighSum{};                       // last 128 entries of FHighSqBuf
  Sum FLowSum{};                        // last 1024 entries of FLowSqBuf
};

extern template class TwoBandDetector<float>;
extern template class TwoBandDetector<double>;

}  // namespace compressor
