// A run of frames of the rotary signal path: the quantities a block reads, the values each
// frame of a run is given ahead of the delay lines, and the stage that computes them.
#pragma once

#include <cmath>
#include <cstdint>

#include "LfoSinCos.h"

namespace rotary {

constexpr int32_t kRun = kLfoRun;

inline float Single(double x) { return static_cast<float>(x); }

// The LFO's phase step per frame for a rate (in 1/256 Hz) and a sample rate.
double LfoStepFor(float lfoRate, float sampleRate);

// cos(S/2) and sin(S/2) of the stereo spread S, worked out again only when S changes: the
// library's pair costs more than all the frames of a short call.
struct SpreadHalfAngle {
  void Follow(double s) {
    if (s == spread) return;
    spread = s;
    cosHalf = std::cos(0.5 * s);
    sinHalf = std::sin(0.5 * s);
  }
  double spread = -1.0;  // no spread a block reads
  double cosHalf = 1.0;
  double sinHalf = 0.0;
};

// The quantities of the signal path, read once per call, and what follows from them alone.
struct BlockQuantities {
  BlockQuantities(double t, double d, double l, double s, double w)
      : BlockQuantities(t, d, l, s, w, std::cos(0.5 * s), std::sin(0.5 * s)) {}
  BlockQuantities(double t, double d, double l, const SpreadHalfAngle& half, double w)
      : BlockQuantities(t, d, l, half.spread, w, half.cosHalf, half.sinHalf) {}
  BlockQuantities(double t, double d, double l, double s, double w, double cosHalfS, double sinHalfS)
      : tremolo(t), depth(d), lowPass(l), own(0.5 + 0.5 * s), other(0.5 - 0.5 * s),
        cosHalf(cosHalfS), sinHalf(sinHalfS), wet(w), dry(1.0 - w) {}
  double tremolo;
  double depth;    // vibrato sweep, samples
  double lowPass;
  double own;      // weight of a channel's own LFO gain in its stereo gain
  double other;    // weight of the opposite gain
  double cosHalf;  // cos(S/2) and sin(S/2): the taps' offsets come from the angle sums
  double sinHalf;
  double wet;
  double dry;
};

// One channel's tap for each frame of a run: the two ring cells it reads and their weights.
struct RunTaps {
  int32_t cell[kRun];       // truncated read position, reduced to the ring
  double cellWeight[kRun];  // 1 - f
  double nextWeight[kRun];  // f, for the cell after it
};

// One run's values, frame by frame.
struct RunValues {
  float phase[kRun];
  double sine[kRun];
  double cosine[kRun];
  float gainL[kRun];        // stereo-image gains
  float gainR[kRun];
  RunTaps tapL;
  RunTaps tapR;
  double tremolo[kRun];     // 1 - (sin + 1) T
  double smoothing[kRun];   // low-pass coefficient c, a single
  double fresh[kRun];       // 1 - c, the new sample's share
  float filterL[kRun];      // the low-pass outputs
  float filterR[kRun];
};

// Fills the LFO's values and the taps of the first count frames (at most kRun) of a run whose
// first frame is written at writePos, from v.phase, in the widest instruction set the
// processor offers. Every variant gives the same bits, and a frame's values do not depend on
// how many are prepared with it, so a short call prepares only its own frames (in the wider
// copies rounded up to eight where six or seven are left over: the values of the frames past
// count are not used, and v.phase there is overwritten).
void PrepareRun(const BlockQuantities& q, int64_t writePos, RunValues& v, int32_t count = kRun);

// The copies: the baseline runs on every processor of the target, the AVX and AVX2 copies only
// where the processor has that instruction set; elsewhere than x86 they are the baseline built
// once more.
void PrepareRunBaseline(const BlockQuantities& q, int64_t writePos, RunValues& v, int32_t count = kRun);
void PrepareRunAvx(const BlockQuantities& q, int64_t writePos, RunValues& v, int32_t count = kRun);
void PrepareRunAvx2(const BlockQuantities& q, int64_t writePos, RunValues& v, int32_t count = kRun);

}  // namespace rotary
