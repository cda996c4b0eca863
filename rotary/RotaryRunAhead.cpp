// What each frame of a run gets ahead of the delay lines: the LFO's gains, tremolo factor and
// smoothing coefficient, and each tap's cells and weights. One vector kernel with an AVX and an
// AVX2 copy, chosen once when the library loads; contraction stays off in all, so they agree bit
// for bit. Its double-precision series are what the baseline's two-lane registers slow most.
#include "LfoSinCosKernel.h"
#include "RotaryRun.h"
#include "VectorKernel.h"
#include "uSwirlon.h"

namespace rotary {
namespace {

constexpr double kRoundingShift = 6755399441055744.0;  // 1.5 * 2^52
constexpr double kRingSpan = ASwirlon::kRingLength;

// The read position writePos - sweep - 2 with its integer part taken toward zero, as the cell
// in the ring and the two weights. A negative position that is not whole takes the cell above
// it, and f below 0 extrapolates from there. Branch-free: the nearest integer, moved one step
// toward zero where it lies beyond the position.
FX_KERNEL_BODY void SplitPosition(double writePos, int32_t ringPos, double sweep, RunTaps& taps, int32_t k) {
  const double position = writePos - sweep - 2.0;
  const double nearest = (position + kRoundingShift) - kRoundingShift;
  // Two exclusive cases, as masks rather than nested choices, which the baseline copy would
  // have to blend lane by lane.
  const double up = ((nearest > position) & (position >= 0.0)) ? 1.0 : 0.0;
  const double down = ((nearest < position) & (position < 0.0)) ? 1.0 : 0.0;
  const double beyond = up - down;
  const double whole = nearest - beyond;
  const double f = position - whole;
  // writePos - whole is a small exact integer: the cell lies that far behind the write. Held
  // within the ring, so no sweep, however it came about, can overflow the cell arithmetic.
  const double back = writePos - whole;
  const double atLeastZero = back > 0.0 ? back : 0.0;  // also for a back that is not a number
  const int32_t behind = static_cast<int32_t>(atLeastZero < kRingSpan ? atLeastZero : kRingSpan);
  taps.cell[k] = (ringPos - behind) & ASwirlon::kRingMask;
  taps.cellWeight[k] = 1.0 - f;
  taps.nextWeight[k] = f;
}

// The same split where every read position of the run lies within +-2^31 and less than a ring
// behind its frame (see TapsNearTheWrite): the 32-bit conversion then truncates toward zero
// itself, and the distance behind is never held. The cell follows from the whole part alone,
// as the ring's first cell lies a whole number of rings before the write position.
FX_KERNEL_BODY void SplitNearPosition(double writePos, double sweep, RunTaps& taps, int32_t k) {
  const double position = writePos - sweep - 2.0;
  const int32_t whole = static_cast<int32_t>(position);
  const double f = position - static_cast<double>(whole);
  taps.cell[k] = whole & ASwirlon::kRingMask;
  taps.cellWeight[k] = 1.0 - f;
  taps.nextWeight[k] = f;
}

// Whether SplitNearPosition gives SplitPosition's values for every frame of a run starting at
// writePos, given LFO values of at most 1 in magnitude (a few units in the last place beyond
// it at most). By Cauchy-Schwarz each tap's cosine lies within 1 then as well, where cos(S/2)
// and sin(S/2) lie on the unit circle, so each sweep lies within 0 and the depth, give or take
// a few millionths of a sample; a depth up to 1016 keeps every cell 1 to 1019 samples behind
// its frame. Fails on quantities that are not numbers.
inline bool TapsNearTheWrite(const BlockQuantities& q, int64_t writePos) {
  const double radius = q.cosHalf * q.cosHalf + q.sinHalf * q.sinHalf;
  return q.depth >= 0.0 && q.depth <= 1016.0 && radius <= 1.0 + 0x1p-30 && writePos >= 0 &&
         writePos <= (int64_t{1} << 30);
}

template <bool kNear>
FX_KERNEL_BODY void PrepareTaps(const BlockQuantities& q, int64_t writePos, RunValues& v, int32_t count) {
  const double first = static_cast<double>(writePos);
  const int32_t ringFirst = static_cast<int32_t>(writePos & ASwirlon::kRingMask);
  for (int32_t k = 0; k < count; ++k) {
    const double s = v.sine[k];
    const double c = v.cosine[k];
    const double lagging = c * q.cosHalf + s * q.sinHalf;  // cos(phase - S/2)
    const double leading = c * q.cosHalf - s * q.sinHalf;  // cos(phase + S/2)
    const double w = first + static_cast<double>(k);
    if (kNear) {
      SplitNearPosition(w, (0.5 * lagging + 0.5) * q.depth, v.tapL, k);
      SplitNearPosition(w, (0.5 * leading + 0.5) * q.depth, v.tapR, k);
    } else {
      SplitPosition(w, ringFirst + k, (0.5 * lagging + 0.5) * q.depth, v.tapL, k);
      SplitPosition(w, ringFirst + k, (0.5 * leading + 0.5) * q.depth, v.tapR, k);
    }
  }
}

FX_KERNEL_BODY void Prepare(const BlockQuantities& q, int64_t writePos, RunValues& v, int32_t count) {
  const bool bounded = LfoSinCosKernel(v.phase, v.sine, v.cosine, count);
  // Gains and coefficients apart from the taps: each loop then keeps its values in registers,
  // which the baseline copy's fewer and two-operand registers would otherwise spill.
  for (int32_t k = 0; k < count; ++k) {
    const double s = v.sine[k];
    const double c = v.cosine[k];
    const float gA = Single(1.0 + 0.4 * s);
    const float gB = Single(2.0 - static_cast<double>(gA));
    v.gainL[k] = Single(q.own * gA + q.other * gB);
    v.gainR[k] = Single(q.own * gB + q.other * gA);
    v.tremolo[k] = 1.0 - (s + 1.0) * q.tremolo;
    const double smoothing = Single((0.49 * c + 0.49) * q.lowPass);
    v.smoothing[k] = smoothing;
    v.fresh[k] = 1.0 - smoothing;
  }
  if (bounded && TapsNearTheWrite(q, writePos)) {
    PrepareTaps<true>(q, writePos, v, count);
  } else {
    PrepareTaps<false>(q, writePos, v, count);
  }
}

}  // namespace

void PrepareRunBaseline(const BlockQuantities& q, int64_t writePos, RunValues& v, int32_t count) {
  Prepare(q, writePos, v, count);
}

FX_AVX_COPY void PrepareRunAvx(const BlockQuantities& q, int64_t writePos, RunValues& v, int32_t count) {
  Prepare(q, writePos, v, count);
}

FX_AVX2_COPY void PrepareRunAvx2(const BlockQuantities& q, int64_t writePos, RunValues& v, int32_t count) {
  Prepare(q, writePos, v, count);
}

namespace {
const auto kPrepare = ChooseKernel(PrepareRunBaseline, PrepareRunAvx, PrepareRunAvx2);
const bool kWideVectors = AvxSelected();
}  // namespace

void PrepareRun(const BlockQuantities& q, int64_t writePos, RunValues& v, int32_t count) {
  // In the AVX and AVX2 copies, six or seven frames past a whole number of eight are prepared
  // as eight more, the frames past count with the last frame's phase: the vector loops would
  // take them one at a time, each at the cost of a whole vector. Fewer left over cost less so,
  // and so do the baseline's narrower vectors.
  constexpr int32_t kWhole = 8;
  static_assert(kRun % kWhole == 0, "a run's arrays hold whole vectors");
  if (kWideVectors && count > 0 && count % kWhole >= 6) {
    const int32_t whole = (count + kWhole - 1) / kWhole * kWhole;
    for (int32_t k = count; k < whole; ++k) v.phase[k] = v.phase[count - 1];
    count = whole;
  }
  kPrepare(q, writePos, v, count);
}

}  // namespace rotary
