// One run of the compressor's level detector (TwoBandDetector.h): its steps inline, so that a
// chunk's loops and the detector's share registers with the rest of the signal path.
#pragma once

#include <cstdint>

#include "TwoBandDetector.h"

namespace compressor {

// One run of the shipped detector, of a length that ContiguousFrames allows and at most
// kMaxRun, in three parts so that its sample-by-sample sums can share a loop with other serial
// work: the constructor computes for the whole run what does not depend on the previous sample
// (in plain loops the compiler turns into vector code), Step adds one sample to the three sums,
// and Finish gives the levels and keeps the sums in the detector. Each step is the difference
// of two singles, exact in double, so one rounding per sample stays in a sum.
class DetectorRun {
 public:
  DetectorRun(TwoBandDetector<double>& detector, uint32_t w, const float* mono, int32_t n);
  // The same with the channel sums formed from the two channels, in the constructor's loop.
  DetectorRun(TwoBandDetector<double>& detector, uint32_t w, const float* left, const float* right, int32_t n);

  // Sample k of the run; the steps go in order. The centre of the window may lie in this run;
  // its samples were written by the constructor.
  __attribute__((always_inline)) void Step(int32_t k) { StepOf<true>(k); }

  // All the run's steps, for a run that shares its loop with no other serial work (a call's
  // first). They first go without the reset of a band sum below zero, which seldom acts and
  // whose tests lengthen each step; then, only where the reset would have changed a sum, the
  // two band sums are taken again from the run's start with it. The squares, which do not
  // depend on those sums, stand.
  __attribute__((always_inline)) void StepAll() {
    const double highStart = highSum_;
    const double lowStart = lowSum_;
    for (int32_t k = 0; k < n_; ++k) StepOf<false>(k);
    if (__builtin_expect(ResetWouldAct(highSums_, n_, highSum_) || ResetWouldAct(lowSums_, n_, lowSum_), 0)) {
      highSum_ = highStart;
      lowSum_ = lowStart;
      for (int32_t k = 0; k < n_; ++k) {
        highSum_ = NextBandSum(highSum_, highIn_[k], highLeaving_[k]);
        lowSum_ = NextBandSum(lowSum_, lowIn_[k], lowLeaving_[k]);
        highSums_[k] = highSum_;
        lowSums_[k] = lowSum_;
      }
    }
  }

  // After the run's n steps: the level of each of its samples.
  void Finish(float* level);

 private:
  void Prepare(uint32_t w, const float* left, const float* right);

  template <bool kReset>
  __attribute__((always_inline)) void StepOf(int32_t k) {
    const BandSquares squares =
        StepSums<kReset>(monoSum_, highSum_, lowSum_, monoStep_[k], centre_[k], highLeaving_[k], lowLeaving_[k]);
    highIn_[k] = squares.high;
    lowIn_[k] = squares.low;
    highSums_[k] = highSum_;
    lowSums_[k] = lowSum_;
  }

  // Whether the reset would have changed any of n band sums summed without it, the last of
  // them `last`: one is below zero or a negative zero (a sign bit is set), or one is not a
  // number, which any sum with it is not either, up to the last.
  static bool ResetWouldAct(const double* __restrict sums, int32_t n, double last) {
    uint64_t signs = 0;
    for (int32_t k = 0; k < n; ++k) signs |= __builtin_bit_cast(uint64_t, sums[k]);
    return (signs >> 63) != 0 || last != last;
  }

  TwoBandDetector<double>& detector_;
  int32_t n_;
  const float* centre_;
  float* highIn_;
  float* lowIn_;
  double monoSum_, highSum_, lowSum_;
  double monoStep_[kMaxRun], highLeaving_[kMaxRun], lowLeaving_[kMaxRun];
  double highSums_[kMaxRun], lowSums_[kMaxRun];
};

// The same steps as a DetectorRun of one sample, at ring position w: the sum of both channels
// mono in, the level out. For calls too short for the runs to pay.
inline float MeasureSample(TwoBandDetector<double>& detector, uint32_t w, float mono) {
  float* monoBuf = detector.FMonoBuf.get();
  float* highSq = detector.FHighSqBuf.get();
  float* lowSq = detector.FLowSqBuf.get();
  const uint32_t i = w & kRingMask;
  monoBuf[i] = mono;
  const double monoStep = static_cast<double>(mono) - static_cast<double>(monoBuf[(w - kAverageWindow) & kRingMask]);
  const BandSquares squares = StepSums(detector.FMonoSum, detector.FHighSum, detector.FLowSum, monoStep,
                                       monoBuf[(w - kCentreDelay) & kRingMask],
                                       static_cast<double>(highSq[(w - kHighWindow) & kRingMask]),
                                       static_cast<double>(lowSq[(w - kLowWindow) & kRingMask]));
  highSq[i] = squares.high;
  lowSq[i] = squares.low;
  return LevelOf(detector.FHighSum, detector.FLowSum);
}

namespace detail {

// A run's work that does not depend on the previous sample: the entering sum less the leaving
// one and the leaving squares, in double. Every region lies apart from the others within a run,
// so each is declared apart and the loop needs no overlap tests.
__attribute__((always_inline)) inline void WidenRun(const float* __restrict entering, const float* __restrict monoOut,
                                                    const float* __restrict highOut, const float* __restrict lowOut,
                                                    double* __restrict monoStep, double* __restrict highLeaving,
                                                    double* __restrict lowLeaving, int32_t n) {
  for (int32_t k = 0; k < n; ++k) {
    monoStep[k] = static_cast<double>(entering[k]) - static_cast<double>(monoOut[k]);
    highLeaving[k] = static_cast<double>(highOut[k]);
    lowLeaving[k] = static_cast<double>(lowOut[k]);
  }
}

// The run's channel sums into the ring, then that work. right may be null: the sums are then
// left as they stand. (The sums are widened from the ring in a pass of their own: in one loop
// the compiler widens each sum and its mask apart, which costs more than the second pass.)
__attribute__((always_inline)) inline void PrepareRun(const float* __restrict left, const float* __restrict right,
                                                      const float* __restrict monoOut, const float* __restrict highOut,
                                                      const float* __restrict lowOut, float* __restrict monoIn,
                                                      double* __restrict monoStep, double* __restrict highLeaving,
                                                      double* __restrict lowLeaving, int32_t n) {
  if (right) {
    for (int32_t k = 0; k < n; ++k) monoIn[k] = ChannelSum(left[k], right[k]);
    WidenRun(monoIn, monoOut, highOut, lowOut, monoStep, highLeaving, lowLeaving, n);
  } else {
    for (int32_t k = 0; k < n; ++k) monoIn[k] = left[k];
    WidenRun(left, monoOut, highOut, lowOut, monoStep, highLeaving, lowLeaving, n);
  }
}

}  // namespace detail

__attribute__((always_inline)) inline void DetectorRun::Prepare(uint32_t w, const float* left, const float* right) {
  float* monoBuf = detector_.FMonoBuf.get();
  float* highSq = detector_.FHighSqBuf.get();
  float* lowSq = detector_.FLowSqBuf.get();
  const uint32_t i = w & kRingMask;
  centre_ = monoBuf + ((w - kCentreDelay) & kRingMask);
  highIn_ = highSq + i;
  lowIn_ = lowSq + i;
  detail::PrepareRun(left, right, monoBuf + ((w - kAverageWindow) & kRingMask),
                     highSq + ((w - kHighWindow) & kRingMask), lowSq + ((w - kLowWindow) & kRingMask), monoBuf + i,
                     monoStep_, highLeaving_, lowLeaving_, n_);
  monoSum_ = detector_.FMonoSum;
  highSum_ = detector_.FHighSum;
  lowSum_ = detector_.FLowSum;
}

inline DetectorRun::DetectorRun(TwoBandDetector<double>& detector, uint32_t w, const float* mono, int32_t n)
    : detector_(detector), n_(n) {
  Prepare(w, mono, nullptr);
}

inline DetectorRun::DetectorRun(TwoBandDetector<double>& detector, uint32_t w, const float* left,
                                const float* right, int32_t n)
    : detector_(detector), n_(n) {
  Prepare(w, left, right);
}

inline void DetectorRun::Finish(float* __restrict level) {
  const double* __restrict highSums = highSums_;
  const double* __restrict lowSums = lowSums_;
  for (int32_t k = 0; k < n_; ++k) level[k] = LevelOf(highSums[k], lowSums[k]);
  detector_.FMonoSum = monoSum_;
  detector_.FHighSum = highSum_;
  detector_.FLowSum = lowSum_;
}

}  // namespace compressor
