// The rotary signal path's delay lines and low-pass filters over a run of frames, after the
// run-ahead stage (RotaryRun.h) has given each frame its taps, tremolo factor and coefficient.
// A baseline, an AVX and an AVX2 copy, which give the same bits; the AVX2 copy fuses the
// filters' multiply-adds where that is exact.
#pragma once

#include <cstdint>

#include "LfoPhase.h"
#include "RotaryRun.h"

namespace rotary {

// The delay lines of one run, and the LFO phase the next run reads.
struct DelayLineRun {
  const float* inL;  // the run's inputs
  const float* inR;
  float* ringL;      // the delay lines, kRingCells cells each
  float* ringR;
  int32_t ringFirst;    // the cell the run's first frame writes
  int32_t nextCount;    // frames of the next run (the rest of v.phase is padding)
  double increment;     // the LFO phase's step per frame, not negative (as LfoStepFor gives)
};

// Writes the first n inputs (n at most kRun) into the rings, each frame just before it reads
// its taps, and runs the low-pass filters from the states given, into v.filterL, v.filterR and
// the states. Fills v.phase for the next run from phase on (v.phase has been read by then).
void RunDelayLines(RunValues& v, int32_t n, const DelayLineRun& run, float& stateL, float& stateR, double& phase);
void RunDelayLinesBaseline(RunValues& v, int32_t n, const DelayLineRun& run, float& stateL, float& stateR,
                           double& phase);
void RunDelayLinesAvx(RunValues& v, int32_t n, const DelayLineRun& run, float& stateL, float& stateR,
                      double& phase);
void RunDelayLinesAvx2(RunValues& v, int32_t n, const DelayLineRun& run, float& stateL, float& stateR,
                       double& phase);

// Steps the phase for frame k of a run of count frames into v.phase; frames past count pad.
inline void StepPhase(RunValues& v, int32_t k, int32_t count, double increment, double& phase) {
  if (k < count) phase = lfo::AdvanceForward(phase, increment);
  v.phase[k] = Single(phase);
}

}  // namespace rotary
