// The delay lines and the two low-pass filters of a run, frame by frame: a tap may read what
// the frames just before it wrote, and each filter output feeds the next. While the filters
// wait on each other, the LFO phase steps on for the next run (v.phase has been read by now).
#include "RotaryDelayLines.h"

#include <limits>

#include "VectorKernel.h"
#include "uSwirlon.h"

namespace rotary {
namespace {

constexpr int32_t kMask = ASwirlon::kRingMask;

FX_KERNEL_BODY bool IsFinite(float x) { return std::fabs(x) <= std::numeric_limits<float>::max(); }

// A sample that is not a finite number (a bad input, or an extrapolation beyond the largest
// single) would stay in a filter state for ever: the filters take it as silence, so their
// states stay finite.
FX_KERNEL_BODY float Finite(float x) { return IsFinite(x) ? x : 0.0f; }

// States below the smallest normal single are flushed by the processing call's float mode; a
// platform without that mode loses them at the end of each run at the latest.
FX_KERNEL_BODY float Normal(float state) {
  return std::fabs(state) >= std::numeric_limits<float>::min() ? state : 0.0f;
}

// One tap: the two cells it reads, weighted; a weight below 0 extrapolates. The cell after the
// ring's last is a copy of its first, so the second cell needs no wrap.
FX_KERNEL_BODY float ReadTap(const float* ring, const RunTaps& taps, int32_t k) {
  const int32_t cell = taps.cell[k];
  return Single(taps.cellWeight[k] * ring[cell] + taps.nextWeight[k] * ring[cell + 1]);
}

// l * c + p for a single l and a coefficient c that is a single too: their product has at
// most 48 significant bits and lies far inside the range of a double, so it is exact, and the
// fused form rounds the sum once just as the separate product and sum do. Fused, the filter
// waits on one operation a frame instead of two.
template <bool kFused>
FX_KERNEL_BODY double Smooth(float l, double c, double p) {
  return kFused ? __builtin_fma(static_cast<double>(l), c, p) : l * c + p;
}

// A tap as the filter takes it: with kChecked, through Finite.
template <bool kChecked>
FX_KERNEL_BODY float Taken(float tap) {
  return kChecked ? Finite(tap) : tap;
}

// The frames of a run, from the filter states and LFO phase given.
template <bool kFused, bool kChecked>
FX_KERNEL_BODY void Frames(RunValues& v, int32_t n, const DelayLineRun& run, float& stateL, float& stateR,
                           double& phaseCarried) {
  // Locals, which the compiler keeps in registers across the frames' stores.
  const float* const inL = run.inL;
  const float* const inR = run.inR;
  float* const ringL = run.ringL;
  float* const ringR = run.ringR;
  const int32_t ringFirst = run.ringFirst;
  const int32_t nextCount = run.nextCount;
  const double increment = run.increment;
  double phase = phaseCarried;
  float l = stateL, r = stateR;
  for (int32_t k = 0; k < n; ++k) {
    StepPhase(v, k, nextCount, increment, phase);
    const float xL = inL[k];
    const float xR = inR[k];
    const int32_t cell = (ringFirst + k) & kMask;
    ringL[cell] = xL;
    ringR[cell] = xR;
    if (cell == 0) {
      ringL[ASwirlon::kRingLength] = xL;
      ringR[ASwirlon::kRingLength] = xR;
    }
    const float vL = Taken<kChecked>(Single(v.tremolo[k] * ReadTap(ringL, v.tapL, k)));
    const float vR = Taken<kChecked>(Single(v.tremolo[k] * ReadTap(ringR, v.tapR, k)));
    const double c = v.smoothing[k];
    l = Single(Smooth<kFused>(l, c, v.fresh[k] * vL));
    r = Single(Smooth<kFused>(r, c, v.fresh[k] * vR));
    v.filterL[k] = l;
    v.filterR[k] = r;
  }
  phaseCarried = phase;
  stateL = l;
  stateR = r;
}

// The cells a run of n frames writes from cell first on: one stretch of the ring, or two where
// the run wraps around its end. Kept before the run, and given back to the ring (with the copy
// of its first cell) before it is gone through again.
FX_KERNEL_BODY int32_t CellsBeforeEnd(int32_t first, int32_t n) {
  return ASwirlon::kRingLength - first < n ? ASwirlon::kRingLength - first : n;
}

FX_KERNEL_BODY void KeepCells(const float* ring, int32_t first, int32_t n, float* kept) {
  const int32_t beforeEnd = CellsBeforeEnd(first, n);
  for (int32_t k = 0; k < beforeEnd; ++k) kept[k] = ring[first + k];
  for (int32_t k = beforeEnd; k < n; ++k) kept[k] = ring[k - beforeEnd];
}

FX_KERNEL_BODY void RestoreCells(float* ring, int32_t first, int32_t n, const float* kept) {
  const int32_t beforeEnd = CellsBeforeEnd(first, n);
  for (int32_t k = 0; k < beforeEnd; ++k) ring[first + k] = kept[k];
  for (int32_t k = beforeEnd; k < n; ++k) ring[k - beforeEnd] = kept[k];
  ring[ASwirlon::kRingLength] = ring[0];
}

// Taken as it is, a tap that is not a finite number leaves its filter's state not finite to the
// end of the run: every product and sum with such a value is not finite either, whatever c is.
// A run whose states end finite therefore had no such tap, and Finite would have changed nothing
// in it. So a run goes through its frames without that test first; where a state ends not
// finite, it goes through them again with the test, from the states, phase and ring cells it
// started with.
template <bool kFused>
FX_KERNEL_BODY void DelayLines(RunValues& v, int32_t n, const DelayLineRun& run, float& stateL, float& stateR,
                               double& phaseCarried) {
  float keptL[kRun], keptR[kRun];
  KeepCells(run.ringL, run.ringFirst, n, keptL);
  KeepCells(run.ringR, run.ringFirst, n, keptR);
  float l = stateL, r = stateR;
  double phase = phaseCarried;
  Frames<kFused, false>(v, n, run, l, r, phase);
  if (!(IsFinite(l) && IsFinite(r))) {
    RestoreCells(run.ringL, run.ringFirst, n, keptL);
    RestoreCells(run.ringR, run.ringFirst, n, keptR);
    l = stateL;
    r = stateR;
    phase = phaseCarried;
    Frames<kFused, true>(v, n, run, l, r, phase);
  }
  for (int32_t k = n; k < run.nextCount; ++k) StepPhase(v, k, run.nextCount, run.increment, phase);
  phaseCarried = phase;
  stateL = Normal(l);
  stateR = Normal(r);
}

}  // namespace

void RunDelayLinesBaseline(RunValues& v, int32_t n, const DelayLineRun& run, float& stateL, float& stateR,
                           double& phase) {
  DelayLines<false>(v, n, run, stateL, stateR, phase);
}

FX_AVX_COPY void RunDelayLinesAvx(RunValues& v, int32_t n, const DelayLineRun& run, float& stateL, float& stateR,
                                  double& phase) {
  DelayLines<false>(v, n, run, stateL, stateR, phase);
}

FX_AVX2_COPY void RunDelayLinesAvx2(RunValues& v, int32_t n, const DelayLineRun& run, float& stateL,
                                    float& stateR, double& phase) {
  DelayLines<true>(v, n, run, stateL, stateR, phase);
}

namespace {
const auto kDelayLines = ChooseKernel(RunDelayLinesBaseline, RunDelayLinesAvx, RunDelayLinesAvx2);
}

void RunDelayLines(RunValues& v, int32_t n, const DelayLineRun& run, float& stateL, float& stateR, double& phase) {
  kDelayLines(v, n, run, stateL, stateR, phase);
}

}  // namespace rotary
