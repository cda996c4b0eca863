// The flanger's two processing calls: one algorithm, differing only in how an output sample
// is stored. All arithmetic runs with single-precision results rounded toward zero.
#include <algorithm>
#include <cmath>
#include <limits>

#include "ChannelRules.h"
#include "FlangerTiming.h"
#include "FloatMode.h"
#include "FlangerPeak.h"
#include "FlangerSweep.h"
#include "LfoPhase.h"
#include "uFlanger2.h"

namespace {

// A value that is not finite would circulate in a ring for ever, so it leaves as silence. (As
// a comparison of singles, which stays in the floating-point registers.)
inline float FiniteOrSilence(float x) { return std::fabs(x) <= std::numeric_limits<float>::max() ? x : 0.0f; }

// One channel's delay line at one frame: the input is written, the swept delay read between
// two ring samples and fed back. Returns the delayed sample.
inline float DelayFrame(float* ring, int64_t w, float x, const flanger::SweepTaps& taps, int32_t k, float feedBack) {
  ring[w] = x;
  const int32_t i = taps.older[k];
  const float y = taps.olderWeight[k] * ring[i] + ring[(i + 1) & flanger::kRingMask] * taps.newerWeight[k];
  // The ring keeps input plus fed-back signal.
  ring[w] = FiniteOrSilence(y * feedBack + ring[w]);
  return y;
}

// The LFO phase steps on in double precision; the sweep takes each frame's as a single, padded
// to whole vectors.
struct PhaseSteps {
  double phase;  // the last frame's, once stepped
  double increment;
  int32_t count;  // frames to step
  float* phases;
};

inline void PadPhases(const PhaseSteps& s) {
  for (int32_t k = s.count; k % flanger::kSweepLanes != 0; ++k) s.phases[k] = s.phases[s.count - 1];
}

// The first run's phases. Apart, so the phase stays in a register through the run.
__attribute__((noinline)) void StepPhases(PhaseSteps& s) {
  double phase = s.phase;
  for (int32_t k = 0; k < s.count; ++k) {
    phase = lfo::Advance(phase, s.increment);
    s.phases[k] = static_cast<float>(phase);
  }
  s.phase = phase;
  PadPhases(s);
}

struct Mix {
  float dry, wet, feedBack;
};

// The sequential part of a run of frames: rings, outputs and the decaying peak, and beside
// them the next run's phases (at most as many as this run has frames): two serial chains that
// overlap when they share a loop. Kept out of line, so the peak and the mix stay in registers
// instead of round trips through the stack.
template <class Output, bool stepsNext, bool rightOut>
__attribute__((noinline)) float RingFrames(const StereoPorts& io, float* ringL, float* ringR, const Mix& mixIn,
                                           int32_t done, int32_t n, int64_t writePos, const flanger::SweepTaps& tapsL,
                                           const flanger::SweepTaps& tapsR, float peakIn, PhaseSteps& next) {
  // Local copies: the ring stores could otherwise alias them, and each frame would load them again.
  const Mix mix = mixIn;
  double phase = next.phase;
  const double increment = next.increment;
  const int32_t nextCount = next.count;
  float* nextPhases = next.phases;
  const float* inL = io.inL + done;
  const float* inR = io.inR + done;
  float* outL = io.outL + done;
  float* outR = rightOut ? io.outR + done : nullptr;
  flanger::DecayingPeak peak(peakIn);
  // The write position wraps at most once in a run; apart from that it moves with the frame,
  // and needs no mask.
  const int64_t start = writePos & flanger::kRingMask;
  const int32_t beforeWrap = static_cast<int32_t>(std::min<int64_t>(n, flanger::kRingLength - start));
  for (int32_t k = 0, part = 0; part < 2; ++part) {
    const int64_t base = part == 0 ? start : start - flanger::kRingLength;
    for (const int32_t end = part == 0 ? beforeWrap : n; k < end; ++k) {
      const float xL = inL[k];
      const float xR = inR[k];
      const int64_t w = base + k;
      const float yL = DelayFrame(ringL, w, xL, tapsL, k, mix.feedBack);
      const float oL = mix.dry * xL + yL * mix.wet;
      // Only the left output's positive excursions raise the peak.
      peak.Take(oL);
      if (rightOut) {
        const float yR = DelayFrame(ringR, w, xR, tapsR, k, mix.feedBack);
        Output::Store(outR[k], mix.dry * xR + yR * mix.wet);
      } else {
        // Without the right output the right ring only records the input, and keeps no value
        // that is not finite for when the output comes back.
        ringR[w] = FiniteOrSilence(xR);
      }
      Output::Store(outL[k], oL);
      if (stepsNext && k < nextCount) {
        phase = lfo::Advance(phase, increment);
        nextPhases[k] = static_cast<float>(phase);
      }
    }
  }
  if (stepsNext) {
    next.phase = phase;
    PadPhases(next);
  }
  return peak.Value();
}

template <class Output>
float RunRings(const StereoPorts& io, float* ringL, float* ringR, const Mix& mix, int32_t done, int32_t n,
               int64_t writePos, const flanger::SweepTaps& tapsL, const flanger::SweepTaps& tapsR, float peak,
               PhaseSteps& next) {
  // The last run of a call has no phases to step beside it.
  const auto frames = next.count > 0 ? (io.outR ? RingFrames<Output, true, true> : RingFrames<Output, true, false>)
                                     : (io.outR ? RingFrames<Output, false, true> : RingFrames<Output, false, false>);
  return frames(io, ringL, ringR, mix, done, n, writePos, tapsL, tapsR, peak, next);
}

}  // namespace

template <class Output>
void AFlanger::Run(float** inputs, float** outputs, int32_t sampleFrames) {
  ScopedFloatMode mode(Rounding::TowardZero);

  VstTimeInfo* time = getTimeInfo(flanger::kTimeFilter);
  const float lfoRate = FLfoRate;
  const double freeStep = FFreeStep.For(lfoRate, sampleRate, flanger::FreeLfoStep);
  const flanger::LfoStart start = flanger::BlockLfoStart(FPhase, lfoRate, freeStep, sampleRate, FSync, time);
  const StereoPorts io = RouteChannels(*this, inputs, outputs, sampleFrames, RightOutput::OnlyIfConnected);

  double phase = start.phase;
  int64_t writePos = FWritePos;
  if (FBypass) {
    for (int32_t k = 0; k < sampleFrames; ++k) Output::Store(io.outL[k], io.inL[k]);
    if (io.outR)
      for (int32_t k = 0; k < sampleFrames; ++k) Output::Store(io.outR[k], io.inR[k]);
  } else {
    const float depth = FDepth;
    const float delay = FDelaySamples;
    const float wet = FWetMix;
    const Mix mix{1.0f - wet, wet, FFeedBackGain};
    const float stereoPhase = static_cast<float>(flanger::kPi * static_cast<double>(FStereoOffset));
    float peak = FVuPeak;
    float* ringL = FBufL.get();
    float* ringR = FBufR.get();

    float phases[flanger::kSweepChunk];
    flanger::SweepTaps tapsL, tapsR;
    PhaseSteps steps{phase, start.increment, std::min(sampleFrames, flanger::kSweepChunk), phases};
    if (steps.count > 0) StepPhases(steps);
    for (int32_t done = 0; done < sampleFrames; done += flanger::kSweepChunk) {
      const int32_t n = std::min(sampleFrames - done, flanger::kSweepChunk);
      flanger::ComputeSweeps(phases, stereoPhase, n, writePos, depth, delay, tapsL, io.outR ? &tapsR : nullptr);
      // The sweep has taken this run's phases; the rings step on the next run's in their place.
      steps.count = std::min(sampleFrames - done - n, flanger::kSweepChunk);
      peak = RunRings<Output>(io, ringL, ringR, mix, done, n, writePos, tapsL, tapsR, peak, steps);
      writePos += n;
    }
    phase = steps.phase;
    FVuPeak = peak;
  }

  PostUpdate();
  FPhase = phase;
  FWritePos = static_cast<int32_t>(writePos & kRingMask);
}

void AFlanger::process(float** inputs, float** outputs, int32_t sampleFrames) {
  Run<AccumulateOutput>(inputs, outputs, sampleFrames);
}

void AFlanger::processReplacing(float** inputs, float** outputs, int32_t sampleFrames) {
  Run<ReplaceOutput>(inputs, outputs, sampleFrames);
}
