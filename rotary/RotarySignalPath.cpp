// The rotary effect's two processing calls: one algorithm, differing only in how an output
// sample is stored. Intermediates are doubles, rounded to single precision where the state
// and the per-sample values are kept as singles.
//
// A block is worked in runs of frames, each in stages: what the LFO gives every frame (vector
// code), the delay lines and the two low-pass filters (frame by frame) and the mix (vector
// code again).
#include <cmath>
#include <limits>

#include "ChannelRules.h"
#include "FloatMode.h"
#include "LfoPhase.h"
#include "RotaryRun.h"
#include "uSwirlon.h"

namespace {

using rotary::BlockQuantities;
using rotary::kRun;
using rotary::RunValues;
using rotary::Single;

// A sample that is not a finite number (a bad input, or an extrapolation beyond the largest
// single) would stay in a filter state for ever: the filters take it as silence, so their
// states stay finite.
inline float Finite(float x) { return std::fabs(x) <= std::numeric_limits<float>::max() ? x : 0.0f; }

// States below the smallest normal single are flushed by the processing call's float mode; a
// platform without that mode loses them at the end of each run at the latest.
inline float Normal(float state) { return std::fabs(state) >= std::numeric_limits<float>::min() ? state : 0.0f; }

// One tap: the two cells it reads, weighted; a weight below 0 extrapolates.
inline float ReadTap(const float* ring, const rotary::RunTaps& taps, int32_t k) {
  const int32_t cell = taps.cell[k];
  return Single(taps.cellWeight[k] * ring[cell] + taps.nextWeight[k] * ring[(cell + 1) & ASwirlon::kRingMask]);
}

// Steps the LFO phase on for the next count frames, into v.phase, padding the rest of the run.
// The phase steps in double precision; what the frames are given of it is a single.
inline void StepPhase(RunValues& v, int32_t k, int32_t count, double increment, double& phase) {
  if (k < count) phase = lfo::Advance(phase, increment);
  v.phase[k] = Single(phase);
}

// Frame by frame, since a tap may read what the frames just before it wrote, and each filter
// output feeds the next. While the filters wait on each other, the LFO phase steps on for the
// next run's nextCount frames (v.phase has been used by now). Returns the
// largest absolute input seen, starting from peak.
float RunDelayLinesAndFilters(RunValues& v, int32_t n, const float* inL, const float* inR, float* ringL,
                              float* ringR, int64_t writePos, float peak, float& stateL, float& stateR,
                              int32_t nextCount, double increment, double& phase) {
  float l = stateL, r = stateR;
  for (int32_t k = 0; k < n; ++k, ++writePos) {
    StepPhase(v, k, nextCount, increment, phase);
    const float xL = inL[k];
    const float xR = inR[k];
    v.inL[k] = xL;
    v.inR[k] = xR;
    if (std::fabs(xL) > peak) peak = std::fabs(xL);
    if (std::fabs(xR) > peak) peak = std::fabs(xR);
    ringL[writePos & ASwirlon::kRingMask] = xL;
    ringR[writePos & ASwirlon::kRingMask] = xR;
    const float vL = Finite(Single(v.tremolo[k] * ReadTap(ringL, v.tapL, k)));
    const float vR = Finite(Single(v.tremolo[k] * ReadTap(ringR, v.tapR, k)));
    const double c = v.smoothing[k];
    l = Single(l * c + (1.0 - c) * vL);
    r = Single(r * c + (1.0 - c) * vR);
    v.filterL[k] = l;
    v.filterR[k] = r;
  }
  for (int32_t k = n; k < nextCount; ++k) StepPhase(v, k, nextCount, increment, phase);
  stateL = Normal(l);
  stateR = Normal(r);
  return peak;
}

template <class Output>
void Mix(const BlockQuantities& q, const RunValues& v, int32_t n, float* outL, float* outR) {
  for (int32_t k = 0; k < n; ++k) {
    const float yL = Single(q.dry * v.inL[k] + static_cast<double>(v.filterL[k]) * v.gainL[k] * q.wet);
    const float yR = Single(q.dry * v.inR[k] + static_cast<double>(v.filterR[k]) * v.gainR[k] * q.wet);
    Output::Store(outL[k], yL);
    Output::Store(outR[k], yR);
  }
}

}  // namespace

double rotary::LfoStepFor(float lfoRate, float sampleRate) {
  // A sample rate that is not a positive number holds the LFO instead of poisoning its phase;
  // an absurdly small one gives a step of many cycles, of which only the rest within one counts.
  double increment = static_cast<double>(lfoRate) / 256.0 / static_cast<double>(sampleRate) * lfo::kCycle;
  if (!(increment >= 0.0 && increment <= std::numeric_limits<double>::max())) increment = 0.0;
  return lfo::StepWithinCycle(increment);
}

template <class Output>
void ASwirlon::Run(float** inputs, float** outputs, int32_t sampleFrames) {
  ScopedFloatMode mode(Rounding::ToNearest);
  const StereoPorts io = RouteChannels(*this, inputs, outputs, sampleFrames, RightOutput::AlwaysWritten);

  float peak = 0.0f;
  const double increment = FLfoStep.For(FLfoRate, sampleRate, rotary::LfoStepFor);

  double phase = lfo::WholeCyclesOff(FPhase);
  int64_t writePos = FWritePos;
  if (FBypass) {
    for (int32_t i = 0; i < sampleFrames; ++i) {
      const float xL = io.inL[i];
      const float xR = io.inR[i];
      Output::Store(io.outL[i], xL);
      Output::Store(io.outR[i], xR);
    }
  } else if (sampleFrames > 0) {
    FSpreadHalf.Follow(FStereoSpread);
    const BlockQuantities q(FTremolo, FVibratoDepth, FLowPassScale, FSpreadHalf, FWetMix);
    float filterL = FFilterL;
    float filterR = FFilterR;
    RunValues v;
    const int32_t firstCount = sampleFrames < kRun ? sampleFrames : kRun;
    for (int32_t k = 0; k < firstCount; ++k) StepPhase(v, k, firstCount, increment, phase);
    for (int32_t done = 0; done < sampleFrames;) {
      const int32_t n = sampleFrames - done < kRun ? sampleFrames - done : kRun;
      const int32_t left = sampleFrames - done - n;
      const int32_t nextCount = left < kRun ? left : kRun;
      rotary::PrepareRun(q, writePos, v, n);
      peak = RunDelayLinesAndFilters(v, n, io.inL + done, io.inR + done, FBufL.get(), FBufR.get(), writePos, peak,
                                     filterL, filterR, nextCount, increment, phase);
      Mix<Output>(q, v, n, io.outL + done, io.outR + done);
      writePos += n;
      done += n;
    }
    FFilterL = filterL;
    FFilterR = filterR;
  }

  FPhase = phase;
  FWritePos = static_cast<int32_t>(writePos & kRingMask);
  FVuPeak = peak;
  PostUpdate();
}

void ASwirlon::process(float** inputs, float** outputs, int32_t sampleFrames) {
  Run<AccumulateOutput>(inputs, outputs, sampleFrames);
}

void ASwirlon::processReplacing(float** inputs, float** outputs, int32_t sampleFrames) {
  Run<ReplaceOutput>(inputs, outputs, sampleFrames);
}
