// The gate's two processing calls: one algorithm, differing only in how an output sample is
// stored. Detection, envelope and gain run in single precision, rounding to nearest.
#include <cmath>
#include <limits>

#include "ChannelRules.h"
#include "FloatMode.h"
#include "GateBlockValues.h"
#include "GateEnvelope.h"
#include "uGate.h"

namespace {

constexpr double kPeakDecay = 0.99996;  // per processed sample: half the peak in about 17328
constexpr float kLargestFinite = std::numeric_limits<float>::max();

// Thirds rounded to nearest, ties to even (the call runs in that rounding mode).
int32_t GateStateOf(float envelope) { return static_cast<int32_t>(std::lrint(envelope * 3.0f)); }

// Samples from..to-1 of a call: detection, envelope, gain and peak. Kept out of line, apart from
// the editor's request, so that its state lives in registers for the whole stretch.
template <class Output>
__attribute__((noinline)) void RunStretch(const StereoPorts& io, int32_t from, int32_t to, const gate::EnvelopeSteps& steps,
                float outputFactor, gate::GateEnvelope& stateInOut, float& peakInOut) {
  gate::GateEnvelope state = stateInOut;
  float peak = peakInOut;
  for (int32_t k = from; k < to; ++k) {
    const float inL = io.inL[k];
    const float inR = io.inR[k];
    const float envelope = gate::AdvanceEnvelope(state, inL, inR, steps);
    const float outL = inL * envelope * outputFactor;
    const float outR = inR * envelope * outputFactor;

    // Only the left output's positive excursions raise the peak; an infinity would pin the
    // meter for good, so it does not enter.
    peak = static_cast<float>(static_cast<double>(peak) * kPeakDecay);
    const float candidate = outL <= kLargestFinite ? outL : 0.0f;
    peak = candidate > peak ? candidate : peak;

    Output::Store(io.outL[k], outL);
    Output::Store(io.outR[k], outR);
  }
  stateInOut = state;
  peakInOut = peak;
}

}  // namespace

template <class Output>
void AGate::Run(float** inputs, float** outputs, int32_t sampleFrames) {
  ScopedFloatMode mode(Rounding::ToNearest);
  const StereoPorts io = RouteChannels(*this, inputs, outputs, sampleFrames, RightOutput::AlwaysWritten);

  // Bypass passes the input and freezes every state, the meter's and the lamp's included.
  if (FBypass) {
    for (int32_t k = 0; k < sampleFrames; ++k) {
      Output::Store(io.outL[k], io.inL[k]);
      Output::Store(io.outR[k], io.inR[k]);
    }
    return;
  }

  const gate::BlockValues& values =
      FBlockValues.For({FThresholdDB, FGainDB, FAttackMs, FReleaseMs, FHoldMs, sampleRate}, gate::FormBlockValues);
  const gate::EnvelopeSteps steps{values.thresholdFactor, static_cast<int64_t>(values.holdSamples),
                                  values.attackStep, values.releaseStep};
  const float outputFactor = values.outputFactor;

  gate::GateEnvelope state{FEnvelope, FHoldCount, FClosing};
  float peak = FVuPeak;
  int32_t postCount = FPostCount;
  // The samples run in stretches that end where the editor is due its request, so the
  // per-sample loop itself calls nothing and keeps its state in registers.
  for (int32_t done = 0; done < sampleFrames;) {
    const int32_t untilPost = kPostPeriod - postCount;
    const int32_t end = sampleFrames - done < untilPost ? sampleFrames : done + untilPost;
    RunStretch<Output>(io, done, end, steps, outputFactor, state, peak);
    postCount += end - done;
    done = end;
    if (postCount == kPostPeriod) {
      postCount = 0;
      FVuPeak = peak;
      FGateState = GateStateOf(state.envelope);
      PostUpdate();
    }
  }

  FEnvelope = state.envelope;
  FHoldCount = state.holdCount;
  FClosing = state.closing;
  FPostCount = postCount;
  FVuPeak = peak;
  FGateState = GateStateOf(state.envelope);
}

void AGate::process(float** inputs, float** outputs, int32_t sampleFrames) {
  Run<AccumulateOutput>(inputs, outputs, sampleFrames);
}

void AGate::processReplacing(float** inputs, float** outputs, int32_t sampleFrames) {
  Run<ReplaceOutput>(inputs, outputs, sampleFrames);
}
