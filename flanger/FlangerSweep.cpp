// Cosine by reduction to [-pi/2, pi/2] and a short polynomial in double precision, in vectors
// of four phases of the compiler's vector types, several vectors at a time; the sweep is one
// vector kernel with AVX and AVX2 copies chosen at load time.
#include "FlangerSweep.h"

#include <cstring>

#include "FlangerSweepCopies.h"
#include "FloatMode.h"
#include "VectorKernel.h"

namespace flanger {

namespace {
constexpr double kOneOverPi = 0.31830988618379067154;
// pi split into parts of 30 significant bits, so n * part is exact for every n the phase
// limit allows.
constexpr double kPi1 = 3.141592651605606;
constexpr double kPi2 = 1.9841871583270443e-09;
constexpr double kPi3 = 1.034036596358821e-18;
constexpr int32_t kExactSingleInteger = 1 << 24;

// The series' coefficients 1/16! ... 1/4!, rounded toward zero as the processing calls round:
// worked out once while the library loads instead of in every call. Held as whole vectors, so
// the kernels read them as they stand instead of spreading a double over a vector each time.
// Horner's steps after the first take their coefficient added: x - k and x + (-k) are the same
// operation, so the subtracted ones are kept negated.
constexpr int kHornerSteps = 7;
struct CosineSeries {
  Doubles c16, c14;
  Doubles step[kHornerSteps];  // 1/12!, -1/10!, 1/8!, -1/6!, 1/4!, -1/2, 1
};
CosineSeries TowardZeroSeries() {
  ScopedFloatMode mode(Rounding::TowardZero);
  const double c[] = {1.0 / 20922789888000.0, 1.0 / 87178291200.0, 1.0 / 479001600.0, -(1.0 / 3628800.0),
                      1.0 / 40320.0,          -(1.0 / 720.0),      1.0 / 24.0,        -0.5,
                      1.0};
  CosineSeries series;
  series.c16 = Doubles{} + c[0];
  series.c14 = Doubles{} + c[1];
  for (int s = 0; s < kHornerSteps; ++s) series.step[s] = Doubles{} + c[2 + s];
  return series;
}
const CosineSeries kSeries = TowardZeroSeries();

// cos(x) = (-1)^n cos(r) with x = n pi + r; the Taylor series to r^16 leaves an error below
// 1e-12 on |r| <= pi/2. cos is even, so |x| is reduced and a truncating conversion rounds n to
// nearest whatever the rounding mode. m vectors go through each step together: their chains
// are independent, and so the processor overlaps them instead of waiting on one at a time.
template <class Copy, int m>
FX_KERNEL_BODY void Cosines(const Floats (&phase)[m], const CosineSeries& series, Floats (&cosine)[m]) {
  Doubles r2[m], c[m];
  Longs oddSign[m];
#pragma GCC unroll 8
  for (int j = 0; j < m; ++j) {
    // |x| by clearing the sign bits (of the singles, which widen exactly): a select would leave
    // the baseline copy lane by lane.
    const Doubles x = Copy::Widen((Floats)((Ints)phase[j] & INT32_MAX));
    Doubles dn;
    Copy::Whole(x * kOneOverPi + 0.5, dn, oddSign[j]);
    const Doubles r = ((x - dn * kPi1) - dn * kPi2) - dn * kPi3;
    r2[j] = r * r;
    c[j] = r2[j] * series.c16 - series.c14;
    Copy::InOrder(c[j]);
  }
  // Horner's steps, each for every chain before the next.
#pragma GCC unroll 8
  for (int s = 0; s < kHornerSteps; ++s) {
#pragma GCC unroll 8
    for (int j = 0; j < m; ++j) {
      c[j] = c[j] * r2[j] + series.step[s];
      Copy::InOrder(c[j]);
    }
  }
#pragma GCC unroll 8
  for (int j = 0; j < m; ++j) {
    // The factor (-1)^n as the sign bit: multiplying by +-1 is exact, so flipping the sign
    // gives the same bits.
    cosine[j] = __builtin_convertvector((Doubles)((Longs)c[j] ^ oddSign[j]), Floats);
  }
}

FX_KERNEL_BODY Floats Load(const float* p) {
  Floats v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

FX_KERNEL_BODY void Store(float* p, Floats v) { std::memcpy(p, &v, sizeof v); }

constexpr Floats kIota = {0.0f, 1.0f, 2.0f, 3.0f};

// Read positions from LFO values (cos, still -1..1) for the frames k to k + kLanes - 1, split
// into taps. basePlusK holds writePos + 8192 + k, exact singles below 2^24, so the subtraction
// rounds once, as it must.
FX_KERNEL_BODY void SplitPositions(Floats lfo, Floats basePlusK, float depth, float delay, int32_t k,
                                   SweepTaps& taps) {
  lfo = lfo * 0.5f + 0.5f;
  const Floats pos = (basePlusK - lfo * depth) - delay;
  const Ints i = __builtin_convertvector(pos, Ints);
  const Floats f = pos - __builtin_convertvector(i, Floats);
  const Ints older = i & kRingMask;
  std::memcpy(taps.older + k, &older, sizeof older);
  Store(taps.newerWeight + k, f);
  Store(taps.olderWeight + k, 1.0f - f);
}

// The same for blocks of many millions of frames, where the integer position is taken exactly
// in double, one frame at a time.
FX_KERNEL_BODY void SplitFarPositions(float* lfo, int32_t count, int64_t writePos, float depth, float delay,
                                      SweepTaps& taps) {
  for (int32_t k = 0; k < count; ++k) lfo[k] = lfo[k] * 0.5f + 0.5f;
  for (int32_t k = 0; k < count; ++k) {
    const double whole = static_cast<double>(writePos + k + kRingLength);
    const float pos = static_cast<float>(whole - static_cast<double>(lfo[k] * depth)) - delay;
    const int64_t i = static_cast<int64_t>(pos);
    const float f = pos - static_cast<float>(i);
    taps.older[k] = static_cast<int32_t>(i & kRingMask);
    taps.newerWeight[k] = f;
    taps.olderWeight[k] = 1.0f - f;
  }
}

// What a call's steps share: where the channels' positions go, and whether they are split as
// they come (near) or after the run, from the LFO values kept in lfoL and lfoR.
struct SweepRun {
  float offsetL, offsetR, depth, delay;
  float base;  // writePos + 8192, an exact single when near
  bool near;
  SweepTaps& tapsL;
  SweepTaps* tapsR;
  float* lfoL;
  float* lfoR;
};

// One step of the sweep: `vectors` vectors of frames from k on, for each channel.
template <class Copy, int vectors, bool stereo>
FX_KERNEL_BODY void SweepStep(const float* phase, int32_t k, const CosineSeries& series, const SweepRun& run) {
  constexpr int chains = stereo ? 2 * vectors : vectors;
  Floats x[chains], c[chains];
  for (int j = 0; j < vectors; ++j) {
    const Floats p = Load(phase + k + j * kLanes);
    x[j] = run.offsetL + p;
    if (stereo) x[chains - vectors + j] = run.offsetR + p;
  }
  Cosines<Copy>(x, series, c);
  for (int j = 0; j < vectors; ++j) {
    const int32_t frame = k + j * kLanes;
    for (int channel = 0; channel < (stereo ? 2 : 1); ++channel) {
      const Floats lfo = c[channel * vectors + j];
      if (run.near)
        SplitPositions(lfo, run.base + static_cast<float>(frame) + kIota, run.depth, run.delay, frame,
                       channel ? *run.tapsR : run.tapsL);
      else
        Store((channel ? run.lfoR : run.lfoL) + frame, lfo);
    }
  }
}

// Wide steps keep enough independent chains in flight for the processor's pipelines; the few
// frames left over, and short calls, take steps of one vector, which do no more work than the
// frames need. With oneLastStep they take a single step of as many vectors as they fill
// instead, so that their chains overlap too. Measured, that pays in the AVX2 copy only: the
// AVX copy and the baseline, whose integer vectors are narrower, lost more than they saved.
constexpr int kWideStep = 4;  // vectors
template <class Copy, bool stereo, bool oneLastStep>
FX_KERNEL_BODY void SweepSteps(const float* phase, int32_t count, const CosineSeries& series, const SweepRun& run) {
  int32_t k = 0;
  for (; k + kWideStep * kLanes <= count; k += kWideStep * kLanes)
    SweepStep<Copy, kWideStep, stereo>(phase, k, series, run);
  if constexpr (oneLastStep) {
    switch ((count - k + kLanes - 1) / kLanes) {
      case 1: SweepStep<Copy, 1, stereo>(phase, k, series, run); break;
      case 2: SweepStep<Copy, 2, stereo>(phase, k, series, run); break;
      case 3: SweepStep<Copy, 3, stereo>(phase, k, series, run); break;
      case 4: SweepStep<Copy, 4, stereo>(phase, k, series, run); break;
      default: break;  // no frames left
    }
  } else {
    for (; k < count; k += kLanes) SweepStep<Copy, 1, stereo>(phase, k, series, run);
  }
}

// Both channels' cosines come from one loop, so their independent polynomial chains overlap;
// a short run is otherwise bound by one chain's latency. Near the start of a run the positions
// are split as soon as the cosines are known, so no LFO value goes through memory.
template <class Copy, bool oneLastStep = false>
FX_KERNEL_BODY void Sweep(const float* phase, float offsetL, float offsetR, int32_t count, int64_t writePos,
                          float depth, float delay, SweepTaps& tapsL, SweepTaps* tapsR) {
  const CosineSeries& series = kSeries;
  float lfoL[kSweepChunk], lfoR[kSweepChunk];
  const SweepRun run{offsetL, offsetR, depth, delay, static_cast<float>(writePos + kRingLength),
                     writePos + count + kRingLength < kExactSingleInteger, tapsL, tapsR, lfoL, lfoR};
  if (tapsR)
    SweepSteps<Copy, true, oneLastStep>(phase, count, series, run);
  else
    SweepSteps<Copy, false, oneLastStep>(phase, count, series, run);
  if (run.near) return;
  SplitFarPositions(lfoL, count, writePos, depth, delay, tapsL);
  if (tapsR) SplitFarPositions(lfoR, count, writePos, depth, delay, *tapsR);
}

}  // namespace

float LfoCosine(float x) {
  const Floats phase[1] = {Floats{x, x, x, x}};
  Floats c[1];
  Cosines<BaselineCopy>(phase, kSeries, c);
  return c[0][0];
}

void ComputeSweepsBaseline(const float* phase, float offsetL, float offsetR, int32_t count, int64_t writePos,
                           float depth, float delay, SweepTaps& tapsL, SweepTaps* tapsR) {
  Sweep<BaselineCopy>(phase, offsetL, offsetR, count, writePos, depth, delay, tapsL, tapsR);
}

FX_AVX_COPY void ComputeSweepsAvx(const float* phase, float offsetL, float offsetR, int32_t count, int64_t writePos,
                                  float depth, float delay, SweepTaps& tapsL, SweepTaps* tapsR) {
  Sweep<AvxCopy>(phase, offsetL, offsetR, count, writePos, depth, delay, tapsL, tapsR);
}

FX_AVX2_COPY void ComputeSweepsAvx2(const float* phase, float offsetL, float offsetR, int32_t count,
                                    int64_t writePos, float depth, float delay, SweepTaps& tapsL, SweepTaps* tapsR) {
  Sweep<AvxCopy, true>(phase, offsetL, offsetR, count, writePos, depth, delay, tapsL, tapsR);
}

namespace {
const auto kSweeps = ChooseKernel(ComputeSweepsBaseline, ComputeSweepsAvx, ComputeSweepsAvx2);
}

void ComputeSweeps(const float* phase, float offsetR, int32_t count, int64_t writePos, float depth, float delay,
                   SweepTaps& tapsL, SweepTaps* tapsR) {
  kSweeps(phase, 0.0f, offsetR, count, writePos, depth, delay, tapsL, tapsR);
}

void ComputeSweep(const float* phase, float offset, int32_t count, int64_t writePos, float depth, float delay,
                  SweepTaps& taps) {
  kSweeps(phase, offset, 0.0f, count, writePos, depth, delay, taps, nullptr);
}

}  // namespace flanger
