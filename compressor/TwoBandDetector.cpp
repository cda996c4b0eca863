// The detector's running sums and its level per sample: in double for the shipped detector, in
// single precision, sample by sample, for measuring how far such sums drift.
#include "TwoBandDetector.h"

#include <cmath>

#include "DetectorRun.h"

namespace compressor {

namespace {

// The sum of n consecutive entries, in four interleaved partial sums that vector code keeps.
double ContiguousSum(const float* v, int32_t n) {
  double part[4] = {0.0, 0.0, 0.0, 0.0};
  int32_t k = 0;
  for (; n - k >= 4; k += 4)
    for (int32_t j = 0; j < 4; ++j) part[j] += static_cast<double>(v[k + j]);
  for (; k < n; ++k) part[0] += static_cast<double>(v[k]);
  return (part[0] + part[1]) + (part[2] + part[3]);
}

// The sum over the window of `length` entries that ends just before position w, in at most
// two pieces of the ring.
double WindowSum(const float* ring, uint32_t w, int32_t length) {
  const uint32_t first = (w - static_cast<uint32_t>(length)) & kRingMask;
  const int32_t toEnd = kRingLength - static_cast<int32_t>(first);
  if (length <= toEnd) return ContiguousSum(ring + first, length);
  return ContiguousSum(ring + first, toEnd) + ContiguousSum(ring, length - toEnd);
}

}  // namespace


namespace {

// The single-precision sums, sample by sample, each step adding the new entry and then
// subtracting the one that leaves.
void MeasureRun(float* monoBuf, float* highSq, float* lowSq, float& monoSum, float& highSum, float& lowSum,
                uint32_t w, const float* mono, int32_t n, float* level) {
  for (int32_t k = 0; k < n; ++k) {
    const uint32_t i = (w + static_cast<uint32_t>(k)) & kRingMask;
    monoBuf[i] = mono[k];
    monoSum = monoSum + monoBuf[i] - monoBuf[(i - kAverageWindow) & kRingMask];
    const float average = monoSum / kAverageWindow;
    const float residual = monoBuf[(i - kCentreDelay) & kRingMask] - average;
    lowSq[i] = average * average;
    highSq[i] = residual * residual;
    highSum = NotBelowZero(highSum + highSq[i] - highSq[(i - kHighWindow) & kRingMask]);
    lowSum = NotBelowZero(lowSum + lowSq[i] - lowSq[(i - kLowWindow) & kRingMask]);
    level[k] = std::sqrt(highSum / kHighWindow) + std::sqrt(lowSum / kLowNormaliser);
  }
}

}  // namespace

template <class Sum>
TwoBandDetector<Sum>::TwoBandDetector()
    : FMonoBuf(new float[kRingLength]()), FHighSqBuf(new float[kRingLength]()), FLowSqBuf(new float[kRingLength]()) {}

template <>
void TwoBandDetector<float>::Measure(uint32_t w, const float* mono, int32_t n, float* level) {
  MeasureRun(FMonoBuf.get(), FHighSqBuf.get(), FLowSqBuf.get(), FMonoSum, FHighSum, FLowSum, w, mono, n, level);
}

template <>
void TwoBandDetector<double>::Measure(uint32_t w, const float* mono, int32_t n, float* level) {
  for (int32_t done = 0; done < n;) {
    int32_t m = n - done < kMaxRun ? n - done : kMaxRun;
    m = ContiguousFrames(w + static_cast<uint32_t>(done), m);
    DetectorRun run(*this, w + static_cast<uint32_t>(done), mono + done, m);
    for (int32_t k = 0; k < m; ++k) run.Step(k);
    run.Finish(level + done);
    done += m;
  }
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
