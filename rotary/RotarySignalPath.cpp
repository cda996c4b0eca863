// The rotary effect's two processing calls: one algorithm, differing only in how an output
// sample is stored. Intermediates are doubles, rounded to single precision where the state
// and the per-sample values are kept as singles.
//
// A block is worked in runs of frames, each in stages: what the LFO gives every frame (vector
// code, RotaryRun.h), the delay lines and the two low-pass filters (frame by frame,
// RotaryDelayLines.h) and the mix (vector code again, RotaryMix.h).
#include <cmath>
#include <limits>
#include <type_traits>

#include "ChannelRules.h"
#include "FloatMode.h"
#include "LfoPhase.h"
#include "RotaryDelayLines.h"
#include "RotaryMix.h"
#include "RotaryRun.h"
#include "uSwirlon.h"

namespace {

using rotary::BlockQuantities;
using rotary::kRun;
using rotary::RunValues;
using rotary::StepPhase;

template <class Output>
float Mix(const BlockQuantities& q, const RunValues& v, const rotary::MixSpan& span, float peak) {
  return std::is_same<Output, AccumulateOutput>::value ? rotary::MixAccumulating(q, v, span, peak)
                                                       : rotary::MixReplacing(q, v, span, peak);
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
    float* const ringL = FBufL.get();
    float* const ringR = FBufR.get();
    RunValues v;
    const int32_t firstCount = sampleFrames < kRun ? sampleFrames : kRun;
    for (int32_t k = 0; k < firstCount; ++k) StepPhase(v, k, firstCount, increment, phase);
    for (int32_t done = 0; done < sampleFrames;) {
      const int32_t n = sampleFrames - done < kRun ? sampleFrames - done : kRun;
      const int32_t left = sampleFrames - done - n;
      const int32_t nextCount = left < kRun ? left : kRun;
      rotary::PrepareRun(q, writePos, v, n);
      const int32_t ringFirst = static_cast<int32_t>(writePos & kRingMask);
      const rotary::DelayLineRun run{io.inL + done, io.inR + done, ringL, ringR, ringFirst, nextCount, increment};
      rotary::RunDelayLines(v, n, run, filterL, filterR, phase);
      // The run's inputs, now in the rings from ringFirst on: one span, or two where the run
      // wraps around the rings' end.
      const int32_t beforeEnd = kRingLength - ringFirst < n ? kRingLength - ringFirst : n;
      peak = Mix<Output>(q, v, {0, beforeEnd, ringL + ringFirst, ringR + ringFirst, io.outL + done, io.outR + done},
                         peak);
      if (beforeEnd < n) {
        peak = Mix<Output>(q, v, {beforeEnd, n - beforeEnd, ringL, ringR, io.outL + done + beforeEnd,
                                  io.outR + done + beforeEnd}, peak);
      }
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
