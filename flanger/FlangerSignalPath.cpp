// The flanger's two processing calls: one algorithm, differing only in how an output sample
// is stored. All arithmetic runs with single-precision results rounded toward zero.
#include <cmath>
#include <limits>

#include "ChannelRules.h"
#include "FlangerTiming.h"
#include "FloatMode.h"
#include "LfoCosine.h"
#include "uFlanger2.h"

namespace {

constexpr double kPeakDecay = 0.99997;          // per processed frame
constexpr double kWrapThreshold = 125.66370614359172954;  // 40 pi
constexpr double kWrapAmount = 188.49555921538759432;     // 60 pi, whole cycles
constexpr int32_t kChunkFrames = 64;             // LFO values computed ahead, per chunk

// One channel's delay line at one frame: write the input, read the swept delay with linear
// interpolation, feed it back into the ring. Returns the delayed sample.
inline float DelayFrame(float* ring, int64_t writePos, float x, float lfo, float depth, float delay,
                        float feedBack) {
  const int64_t w = writePos & AFlanger::kRingMask;
  ring[w] = x;
  // The product is subtracted from the exact integer first, then the minimum delay.
  const float sweep = lfo * depth;
  float pos = static_cast<float>(static_cast<double>(writePos + AFlanger::kRingLength) - static_cast<double>(sweep));
  pos = pos - delay;
  const int64_t i = static_cast<int64_t>(pos);
  const float f = pos - static_cast<float>(i);
  const float y = (1.0f - f) * ring[i & AFlanger::kRingMask] + ring[(i + 1) & AFlanger::kRingMask] * f;
  // The ring keeps input plus fed-back signal; a value that is not finite would circulate for
  // ever, so it leaves the ring as silence.
  const float kept = y * feedBack + ring[w];
  ring[w] = std::isfinite(kept) ? kept : 0.0f;
  return y;
}

}  // namespace

template <class Output>
void AFlanger::Run(float** inputs, float** outputs, int32_t sampleFrames) {
  ScopedFloatMode mode(Rounding::TowardZero);

  VstTimeInfo* time = getTimeInfo(flanger::kTimeFilter);
  const flanger::LfoStart start = flanger::BlockLfoStart(FPhase, FLfoRate, sampleRate, FSync, time);
  const StereoPorts io = RouteChannels(*this, inputs, outputs, RightOutput::OnlyIfConnected);

  float phase = start.phase;
  int64_t writePos = FWritePos;
  if (FBypass) {
    for (int32_t k = 0; k < sampleFrames; ++k) Output::Store(io.outL[k], io.inL[k]);
    if (io.outR)
      for (int32_t k = 0; k < sampleFrames; ++k) Output::Store(io.outR[k], io.inR[k]);
  } else {
    const float depth = FDepth;
    const float delay = FDelaySamples;
    const float wet = FWetMix;
    const float dry = 1.0f - wet;
    const float feedBack = FFeedBackGain;
    const float stereoPhase = static_cast<float>(flanger::kPi * static_cast<double>(FStereoOffset));
    float peak = FVuPeak;
    float* ringL = FBufL.get();
    float* ringR = FBufR.get();

    float phases[kChunkFrames], lfoL[kChunkFrames], lfoR[kChunkFrames];
    for (int32_t done = 0; done < sampleFrames; done += kChunkFrames) {
      const int32_t n = sampleFrames - done < kChunkFrames ? sampleFrames - done : kChunkFrames;
      for (int32_t k = 0; k < n; ++k) phases[k] = phase = phase + start.increment;
      // A phase the reduction cannot take (only reached by absurd tempos) stops the sweep.
      if (!(std::fabs(phase) < flanger::kLfoCosineLimit)) {
        for (int32_t k = 0; k < n; ++k) phases[k] = 0.0f;
        phase = 0.0f;
      }
      flanger::LfoCosines(phases, lfoL, static_cast<size_t>(n));
      for (int32_t k = 0; k < n; ++k) lfoL[k] = lfoL[k] * 0.5f + 0.5f;
      if (io.outR) {
        float phasesR[kChunkFrames];
        for (int32_t k = 0; k < n; ++k) phasesR[k] = stereoPhase + phases[k];
        flanger::LfoCosines(phasesR, lfoR, static_cast<size_t>(n));
        for (int32_t k = 0; k < n; ++k) lfoR[k] = lfoR[k] * 0.5f + 0.5f;
      }

      const float* inL = io.inL + done;
      const float* inR = io.inR + done;
      float* outL = io.outL + done;
      float* outR = io.outR ? io.outR + done : nullptr;
      for (int32_t k = 0; k < n; ++k, ++writePos) {
        const float xL = inL[k];
        const float xR = inR[k];
        const float yL = DelayFrame(ringL, writePos, xL, lfoL[k], depth, delay, feedBack);
        const float oL = dry * xL + yL * wet;
        peak = static_cast<float>(static_cast<double>(peak) * kPeakDecay);
        // Only the left output's positive excursions raise the peak; an infinity would hold it.
        if (oL > peak && oL <= std::numeric_limits<float>::max()) peak = oL;
        if (outR) {
          const float yR = DelayFrame(ringR, writePos, xR, lfoR[k], depth, delay, feedBack);
          Output::Store(outR[k], dry * xR + yR * wet);
        } else {
          // Without the right output the right ring only records the input.
          ringR[writePos & kRingMask] = xR;
        }
        Output::Store(outL[k], oL);
      }
    }
    FVuPeak = peak;
  }

  PostUpdate();
  if (static_cast<double>(phase) > kWrapThreshold) phase = static_cast<float>(static_cast<double>(phase) - kWrapAmount);
  FPhase = phase;
  FWritePos = static_cast<int32_t>(writePos & kRingMask);
}

void AFlanger::process(float** inputs, float** outputs, int32_t sampleFrames) {
  Run<AccumulateOutput>(inputs, outputs, sampleFrames);
}

void AFlanger::processReplacing(float** inputs, float** outputs, int32_t sampleFrames) {
  Run<ReplaceOutput>(inputs, outputs, sampleFrames);
}
