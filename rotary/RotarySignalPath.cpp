// The rotary effect's two processing calls: one algorithm, differing only in how an output
// sample is stored. Intermediates are doubles, rounded to single precision where the state
// and the per-sample values are kept as singles.
#include <cmath>
#include <limits>

#include "ChannelRules.h"
#include "FloatMode.h"
#include "LfoSinCos.h"
#include "uSwirlon.h"

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kWrapPeriod = 125.66370614359172;  // 40 pi: twenty LFO periods
constexpr int32_t kRun = rotary::kLfoRun;

inline float Single(double x) { return static_cast<float>(x); }

// A filter state that is not a finite number would stay so for ever, and one below the
// smallest normal single costs far more to compute with where the float mode does not flush
// it: both restart from silence.
inline float Settled(float state) {
  const float size = std::fabs(state);
  return size >= std::numeric_limits<float>::min() && size <= std::numeric_limits<float>::max() ? state : 0.0f;
}

// What the LFO gives each frame of a run, computed ahead of the delay lines and filters.
struct RunValues {
  float phase[kRun];
  double sine[kRun];
  double cosine[kRun];
  float gainL[kRun];        // stereo-image gains
  float gainR[kRun];
  double sweepL[kRun];      // delay beyond the fixed two samples
  double sweepR[kRun];
  double tremolo[kRun];     // 1 - (sin + 1) T
  float smoothing[kRun];    // low-pass coefficient c
};

// The quantities of the signal path, read once per call, and what follows from them alone.
struct BlockQuantities {
  BlockQuantities(double t, double d, double l, double s)
      : tremolo(t), depth(d), lowPass(l), own(0.5 + 0.5 * s), other(0.5 - 0.5 * s),
        cosHalf(std::cos(0.5 * s)), sinHalf(std::sin(0.5 * s)) {}
  double tremolo;
  double depth;
  double lowPass;
  double own;      // weight of a channel's own LFO gain in its stereo gain
  double other;    // weight of the opposite gain
  double cosHalf;  // cos(S/2) and sin(S/2): the taps' offsets come from the angle sums
  double sinHalf;
};

void ComputeRun(const BlockQuantities& q, RunValues& v) {
  rotary::LfoSinCos(v.phase, v.sine, v.cosine);
  for (int32_t k = 0; k < kRun; ++k) {
    const double s = v.sine[k];
    const double c = v.cosine[k];
    const float gA = Single(1.0 + 0.4 * s);
    const float gB = Single(2.0 - static_cast<double>(gA));
    v.gainL[k] = Single(q.own * gA + q.other * gB);
    v.gainR[k] = Single(q.own * gB + q.other * gA);
    const double lagging = c * q.cosHalf + s * q.sinHalf;  // cos(phase - S/2)
    const double leading = c * q.cosHalf - s * q.sinHalf;  // cos(phase + S/2)
    v.sweepL[k] = (0.5 * lagging + 0.5) * q.depth;
    v.sweepR[k] = (0.5 * leading + 0.5) * q.depth;
    v.tremolo[k] = 1.0 - (s + 1.0) * q.tremolo;
    v.smoothing[k] = Single((0.49 * c + 0.49) * q.lowPass);
  }
}

// One tap: the read position, truncated toward zero, so a negative position that is not whole
// takes the cell above it and extrapolates with a weight below zero. The mask keeps every cell
// number inside the ring.
inline float ReadTap(const float* ring, int64_t writePos, double sweep) {
  const double position = static_cast<double>(writePos) - sweep - 2.0;
  const int64_t k = static_cast<int64_t>(position);
  const double f = position - static_cast<double>(k);
  return Single((1.0 - f) * ring[k & ASwirlon::kRingMask] + f * ring[(k + 1) & ASwirlon::kRingMask]);
}

}  // namespace

template <class Output>
void ASwirlon::Run(float** inputs, float** outputs, int32_t sampleFrames) {
  ScopedFloatMode mode(Rounding::ToNearest);
  const StereoPorts io = RouteChannels(*this, inputs, outputs, RightOutput::AlwaysWritten);

  float peak = 0.0f;
  // A sample rate that is not a positive number holds the LFO instead of poisoning its phase.
  float increment = Single(static_cast<double>(FLfoRate) / 256.0 / static_cast<double>(sampleRate) * kTwoPi);
  if (!(increment >= 0.0f && increment <= std::numeric_limits<float>::max())) increment = 0.0f;

  float phase = FPhase;
  int64_t writePos = FWritePos;
  if (FBypass) {
    for (int32_t i = 0; i < sampleFrames; ++i) {
      const float xL = io.inL[i];
      const float xR = io.inR[i];
      Output::Store(io.outL[i], xL);
      Output::Store(io.outR[i], xR);
    }
  } else if (sampleFrames > 0) {
    const BlockQuantities q(FTremolo, FVibratoDepth, FLowPassScale, FStereoSpread);
    const double wet = FWetMix;
    const double dry = 1.0 - wet;
    float* ringL = FBufL.get();
    float* ringR = FBufR.get();
    float filterL = FFilterL;
    float filterR = FFilterR;
    RunValues v;

    for (int32_t done = 0; done < sampleFrames; done += kRun) {
      const int32_t n = sampleFrames - done < kRun ? sampleFrames - done : kRun;
      for (int32_t k = 0; k < n; ++k) v.phase[k] = phase = phase + increment;
      for (int32_t k = n; k < kRun; ++k) v.phase[k] = phase;
      ComputeRun(q, v);

      const float* inL = io.inL + done;
      const float* inR = io.inR + done;
      float* outL = io.outL + done;
      float* outR = io.outR + done;
      for (int32_t k = 0; k < n; ++k, ++writePos) {
        const float xL = inL[k];
        const float xR = inR[k];
        if (std::fabs(xL) > peak) peak = std::fabs(xL);
        if (std::fabs(xR) > peak) peak = std::fabs(xR);
        ringL[writePos & kRingMask] = xL;
        ringR[writePos & kRingMask] = xR;

        const float vL = Single(v.tremolo[k] * ReadTap(ringL, writePos, v.sweepL[k]));
        const float vR = Single(v.tremolo[k] * ReadTap(ringR, writePos, v.sweepR[k]));
        const double c = v.smoothing[k];
        filterL = Settled(Single(filterL * c + (1.0 - c) * vL));
        filterR = Settled(Single(filterR * c + (1.0 - c) * vR));
        Output::Store(outL[k], Single(dry * xL + static_cast<double>(filterL) * v.gainL[k] * wet));
        Output::Store(outR[k], Single(dry * xR + static_cast<double>(filterR) * v.gainR[k] * wet));
      }
    }
    FFilterL = filterL;
    FFilterR = filterR;
  }

  // Twenty whole periods keep the LFO continuous. A block long enough to pass several of them
  // at once loses whole multiples, so the phase never grows without bound.
  if (phase > kWrapPeriod) {
    double reduced = static_cast<double>(phase) - kWrapPeriod;
    if (reduced > kWrapPeriod) reduced = std::fmod(reduced, kWrapPeriod);
    phase = Single(reduced);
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
