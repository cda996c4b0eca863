// The compressor's processing: detector, gain computer and smoothing run chunk by chunk over the
// block, the audio path is delayed by 60 samples (also while bypassed), and the meters are held,
// decayed and published every 1025 samples (once per block while bypassed).
#include <cfloat>
#include <cmath>

#include "ChannelRules.h"
#include "FloatMode.h"
#include "GainComputer.h"
#include "GainSmoother.h"
#include "HeldPeak.h"
#include "uCompres.h"

namespace {

using compressor::kCentreDelay;
using compressor::kRingMask;

constexpr int32_t kChunkFrames = 64;
constexpr int32_t kMeterPeriod = 1025;     // samples between meter updates
constexpr float kMeterPeakCap = 2.0f;      // held peaks never exceed this at an update
constexpr float kMeterDecay = 0.92f;       // per meter update
constexpr float kBypassMeterDecay = 0.6f;  // per bypassed block

inline int32_t Smallest(int32_t a, int32_t b) { return a < b ? a : b; }

// The detector's input; a sample that is not finite counts as silence, so it cannot stay in
// the running sums.
inline float DetectorInput(float left, float right) {
  const float sum = left + right;
  return std::fabs(sum) <= FLT_MAX ? sum : 0.0f;
}

}  // namespace

template <class Output>
void ACompressor::Run(float** inputs, float** outputs, int32_t sampleFrames) {
  ScopedFloatMode floatMode(Rounding::ToNearest);

  const compressor::CallValues& values = FCallValues.For(
      {FGainDB, FAttackMs, FReleaseMs, sampleRate, FLinear ? 1u : 0u}, compressor::FormCallValues);
  const float makeUp = values.makeUp;
  const compressor::SmoothingLaw law = values.law;
  const StereoPorts io = RouteChannels(*this, inputs, outputs, sampleFrames, RightOutput::AlwaysWritten);
  if (FBypass) {
    Bypass<Output>(io.inL, io.inR, io.outL, io.outR, sampleFrames);
    return;
  }
  const float thresholdDB = FThresholdDB;
  const float ratioFactor = FRatioFactor;

  float inPeak = FInPeak;
  float outPeak = FOutPeak;
  double smoothGain = FSmoothGain;
  float mono[kChunkFrames], level[kChunkFrames], target[kChunkFrames], gain[kChunkFrames];
  float left[kChunkFrames], right[kChunkFrames];

  for (int32_t done = 0; done < sampleFrames;) {
    const uint32_t w = FWritePos;
    // A chunk ends at a meter update and where a ring, read at any of its lags, wraps around:
    // within a chunk every ring is a plain array.
    int32_t n = Smallest(sampleFrames - done, kChunkFrames);
    n = Smallest(n, kMeterPeriod - FPostCount);
    n = compressor::ContiguousFrames(w, n);
    n = DelayRunLength(n);
    const float* inL = io.inL + done;
    const float* inR = io.inR + done;
    float* outL = io.outL + done;
    float* outR = io.outR + done;

    for (int32_t k = 0; k < n; ++k) mono[k] = DetectorInput(inL[k], inR[k]);
    FDetector.Measure(w, mono, n, level);
    compressor::TargetGains(level, n, thresholdDB, ratioFactor, target);
    smoothGain = compressor::SmoothGains(smoothGain, law, target, gain, n);
    const DelayedFrames old = DelayRun(inL, inR, n);
    for (int32_t k = 0; k < n; ++k) {
      const float factor = gain[k] * makeUp;
      left[k] = old.left[k] * factor;
      right[k] = old.right[k] * factor;
    }
    // The chunk's input is in the delay lines already, so outputs may be the input buffers.
    for (int32_t k = 0; k < n; ++k) {
      Output::Store(outL[k], left[k]);
      Output::Store(outR[k], right[k]);
    }
    inPeak = compressor::HeldPeak(inPeak, level, n);
    outPeak = compressor::HeldPeak(compressor::HeldPeak(outPeak, left, n), right, n);

    FWritePos = w + static_cast<uint32_t>(n);
    if ((FWritePos & kRingMask) == 0) FDetector.Resync(FWritePos);
    FPostCount += n;
    if (FPostCount >= kMeterPeriod) {
      FPostCount = 0;
      FMeterGain = static_cast<float>(smoothGain);
      inPeak = (inPeak < kMeterPeakCap ? inPeak : kMeterPeakCap) * kMeterDecay;
      outPeak = (outPeak < kMeterPeakCap ? outPeak : kMeterPeakCap) * kMeterDecay;
      FInPeak = inPeak;
      FOutPeak = outPeak;
      // The values are in place before the editor is asked to show them.
      PostUpdate();
    }
    done += n;
  }
  FSmoothGain = smoothGain;
  FInPeak = inPeak;
  FOutPeak = outPeak;
}

int32_t ACompressor::DelayRunLength(int32_t n) const {
  const auto toEnd = static_cast<int32_t>(compressor::kRingLength - (FDelayPos & kRingMask));
  const auto readToEnd = static_cast<int32_t>(compressor::kRingLength - ((FDelayPos - kCentreDelay) & kRingMask));
  return Smallest(Smallest(n, toEnd), readToEnd);
}

ACompressor::DelayedFrames ACompressor::DelayRun(const float* inL, const float* inR, int32_t n) {
  float* newL = FDelayL.get() + (FDelayPos & kRingMask);
  float* newR = FDelayR.get() + (FDelayPos & kRingMask);
  for (int32_t k = 0; k < n; ++k) {
    newL[k] = inL[k];
    newR[k] = inR[k];
  }
  const DelayedFrames old{FDelayL.get() + ((FDelayPos - kCentreDelay) & kRingMask),
                          FDelayR.get() + ((FDelayPos - kCentreDelay) & kRingMask)};
  FDelayPos += static_cast<uint32_t>(n);
  return old;
}

// The input passes unchanged but for the delay the effect declares, so that a host's delay
// compensation holds whether bypassed or not; the detector and the gain stand still.
template <class Output>
void ACompressor::Bypass(const float* inL, const float* inR, float* outL, float* outR, int32_t sampleFrames) {
  for (int32_t done = 0; done < sampleFrames;) {
    // The chunk's input is in the delay lines before its output is stored, so the outputs may
    // be the input buffers.
    const int32_t n = DelayRunLength(Smallest(sampleFrames - done, kChunkFrames));
    const DelayedFrames old = DelayRun(inL + done, inR + done, n);
    for (int32_t k = 0; k < n; ++k) {
      Output::Store(outL[done + k], old.left[k]);
      Output::Store(outR[done + k], old.right[k]);
    }
    done += n;
  }
  FInPeak = FInPeak * kBypassMeterDecay;
  FOutPeak = FOutPeak * kBypassMeterDecay;
  FMeterGain = 1.0f;
  PostUpdate();
}

void ACompressor::process(float** inputs, float** outputs, int32_t sampleFrames) {
  Run<AccumulateOutput>(inputs, outputs, sampleFrames);
}

// Hosts that only call the replacing entry (and some refuse effects without it) get the same
// compressor, writing its output instead of adding it.
void ACompressor::processReplacing(float** inputs, float** outputs, int32_t sampleFrames) {
  Run<ReplaceOutput>(inputs, outputs, sampleFrames);
}
