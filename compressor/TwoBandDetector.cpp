// The detector's running sums, updated sample by sample, and its level per sample, computed for
// a whole chunk at once.
#include "TwoBandDetector.h"

#include <cmath>

namespace compressor {

namespace {

constexpr int32_t kMaxChunk = 256;

// A sum over the window of `length` entries that ends just before position w, in four
// interleaved partial sums.
double WindowSum(const float* ring, uint32_t w, int32_t length) {
  double part[4] = {0.0, 0.0, 0.0, 0.0};
  const uint32_t first = w - static_cast<uint32_t>(length);
  for (int32_t k = 0; k < length; ++k) part[k & 3] += static_cast<double>(ring[(first + static_cast<uint32_t>(k)) & kRingMask]);
  return (part[0] + part[1]) + (part[2] + part[3]);
}

}  // namespace

template <class Sum>
TwoBandDetector<Sum>::TwoBandDetector()
    : FMonoBuf(new float[kRingLength]()), FHighSqBuf(new float[kRingLength]()), FLowSqBuf(new float[kRingLength]()) {}

template <class Sum>
void TwoBandDetector<Sum>::Measure(uint32_t w, const float* mono, int32_t n, float* level) {
  float* monoBuf = FMonoBuf.get();
  float* highSq = FHighSqBuf.get();
  float* lowSq = FLowSqBuf.get();
  Sum monoSum = FMonoSum;
  Sum highSum = FHighSum;
  Sum lowSum = FLowSum;
  for (int32_t done = 0; done < n; done += kMaxChunk) {
    const int32_t m = n - done < kMaxChunk ? n - done : kMaxChunk;
    float highMean[kMaxChunk], lowMean[kMaxChunk];
    for (int32_t k = 0; k < m; ++k) {
      const uint32_t i = (w + static_cast<uint32_t>(done + k)) & kRingMask;
      monoBuf[i] = mono[done + k];
      monoSum = monoSum + static_cast<Sum>(monoBuf[i]) - static_cast<Sum>(monoBuf[(i - kAverageWindow) & kRingMask]);
      const float average = static_cast<float>(monoSum / static_cast<Sum>(kAverageWindow));
      const float residual = monoBuf[(i - kCentreDelay) & kRingMask] - average;
      lowSq[i] = average * average;
      highSq[i] = residual * residual;
      highSum = highSum + static_cast<Sum>(highSq[i]) - static_cast<Sum>(highSq[(i - kHighWindow) & kRingMask]);
      lowSum = lowSum + static_cast<Sum>(lowSq[i]) - static_cast<Sum>(lowSq[(i - kLowWindow) & kRingMask]);
      // Rounding can leave a sum of squares just below zero; a sum that is not a number restarts.
      if (!(highSum >= 0)) highSum = 0;
      if (!(lowSum >= 0)) lowSum = 0;
      highMean[k] = static_cast<float>(highSum) * (1.0f / kHighWindow);
      lowMean[k] = static_cast<float>(lowSum) * (1.0f / kLowNormaliser);
    }
    for (int32_t k = 0; k < m; ++k) level[done + k] = std::sqrt(highMean[k]) + std::sqrt(lowMean[k]);
  }
  FMonoSum = monoSum;
  FHighSum = highSum;
  FLowSum = lowSum;
}

template <class Sum>
void TwoBandDetector<Sum>::Resync(uint32_t w) {
  FMonoSum = static_cast<Sum>(WindowSum(FMonoBuf.get(), w, kAverageWindow));
  const Sum high = static_cast<Sum>(WindowSum(FHighSqBuf.get(), w, kHighWindow));
  const Sum low = static_cast<Sum>(WindowSum(FLowSqBuf.get(), w, kLowWindow));
  FHighSum = high >= 0 ? high : 0;
  FLowSum = low >= 0 ? low : 0;
}

template class TwoBandDetector<float>;
template class TwoBandDetector<double>;

}  // namespace compressor
