// Cosine by reduction to [-pi/2, pi/2] and a short polynomial in double precision, four
// phases at a time in the compiler's vector types; the sweep is one vector kernel with an AVX2
// copy chosen at load time.
#include "FlangerSweep.h"

#include <cstring>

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
constexpr int kLanes = kSweepLanes;
constexpr int32_t kExactSingleInteger = 1 << 24;

typedef double Doubles __attribute__((vector_size(kLanes * sizeof(double))));
typedef float Floats __attribute__((vector_size(kLanes * sizeof(float))));
typedef int32_t Ints __attribute__((vector_size(kLanes * sizeof(int32_t))));
typedef int64_t Longs __attribute__((vector_size(kLanes * sizeof(int64_t))));
constexpr int64_t kAllButSign = INT64_MAX;

// The series' coefficients 1/16! ... 1/4!, rounded toward zero as the processing calls round:
// worked out once while the library loads instead of in every call.
struct CosineSeries {
  double c16, c14, c12, c10, c8, c6, c4;
};
CosineSeries TowardZeroSeries() {
  ScopedFloatMode mode(Rounding::TowardZero);
  return {1.0 / 20922789888000.0, 1.0 / 87178291200.0, 1.0 / 479001600.0, 1.0 / 3628800.0,
          1.0 / 40320.0,          1.0 / 720.0,         1.0 / 24.0};
}
const CosineSeries kSeries = TowardZeroSeries();

// cos(x) = (-1)^n cos(r) with x = n pi + r; the Taylor series to r^16 leaves an error below
// 1e-12 on |r| <= pi/2. cos is even, so |x| is reduced and a truncating conversion rounds n to
// nearest whatever the rounding mode.
FX_KERNEL_BODY Floats Cosines(Floats phase, const CosineSeries& series) {
  // |x| by clearing the sign bits: a select would leave the baseline copy lane by lane.
  const Doubles x = (Doubles)((Longs)__builtin_convertvector(phase, Doubles) & kAllButSign);
  const Ints n = __builtin_convertvector(x * kOneOverPi + 0.5, Ints);
  const Doubles dn = __builtin_convertvector(n, Doubles);
  const Doubles r = ((x - dn * kPi1) - dn * kPi2) - dn * kPi3;
  const Doubles r2 = r * r;
  Doubles c = r2 * series.c16;
  c = c - series.c14;
  c = c * r2 + series.c12;
  c = c * r2 - series.c10;
  c = c * r2 + series.c8;
  c = c * r2 - series.c6;
  c = c * r2 + series.c4;
  c = c * r2 - 0.5;
  c = c * r2 + 1.0;
  const Doubles sign = __builtin_convertvector(1 - 2 * (n & 1), Doubles);
  return __builtin_convertvector(c * sign, Floats);
}

FX_KERNEL_BODY Floats Load(const float* p) {
  Floats v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// A channel's read positions from its LFO values (cos, still -1..1), split into taps.
FX_KERNEL_BODY void SplitPositions(float* lfo, int32_t count, int64_t writePos, float depth, float delay,
                                   SweepTaps& taps) {
  for (int32_t k = 0; k < count; ++k) lfo[k] = lfo[k] * 0.5f + 0.5f;

  if (writePos + count + kRingLength < kExactSingleInteger) {
    // Positions below 2^24 are exact singles, so the subtraction rounds once, as it must.
    const float base = static_cast<float>(writePos + kRingLength);
    for (int32_t k = 0; k < count; ++k) {
      const float pos = ((base + static_cast<float>(k)) - lfo[k] * depth) - delay;
      const int32_t i = static_cast<int32_t>(pos);
      const float f = pos - static_cast<float>(i);
      taps.older[k] = i & kRingMask;
      taps.newerWeight[k] = f;
      taps.olderWeight[k] = 1.0f - f;
    }
  } else {
    // Blocks of many millions of frames: the integer position is taken exactly in double.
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
}

// Both channels' cosines come from one loop, so their independent polynomial chains overlap;
// a short run is otherwise bound by one chain's latency.
FX_KERNEL_BODY void Sweep(const float* phase, float offsetL, float offsetR, int32_t count, int64_t writePos,
                          float depth, float delay, SweepTaps& tapsL, SweepTaps* tapsR) {
  const CosineSeries series = kSeries;
  float lfoL[kSweepChunk + kLanes], lfoR[kSweepChunk + kLanes];
  if (tapsR) {
    for (int32_t k = 0; k < count; k += kLanes) {
      const Floats x = Load(phase + k);
      const Floats cL = Cosines(offsetL + x, series);
      const Floats cR = Cosines(offsetR + x, series);
      std::memcpy(lfoL + k, &cL, sizeof cL);
      std::memcpy(lfoR + k, &cR, sizeof cR);
    }
  } else {
    for (int32_t k = 0; k < count; k += kLanes) {
      const Floats cL = Cosines(offsetL + Load(phase + k), series);
      std::memcpy(lfoL + k, &cL, sizeof cL);
    }
  }
  SplitPositions(lfoL, count, writePos, depth, delay, tapsL);
  if (tapsR) SplitPositions(lfoR, count, writePos, depth, delay, *tapsR);
}

}  // namespace

float LfoCosine(float x) {
  const Floats c = Cosines(Floats{x, x, x, x}, kSeries);
  return c[0];
}

void ComputeSweepsBaseline(const float* phase, float offsetL, float offsetR, int32_t count, int64_t writePos,
                           float depth, float delay, SweepTaps& tapsL, SweepTaps* tapsR) {
  Sweep(phase, offsetL, offsetR, count, writePos, depth, delay, tapsL, tapsR);
}

FX_AVX2_COPY void ComputeSweepsAvx2(const float* phase, float offsetL, float offsetR, int32_t count,
                                    int64_t writePos, float depth, float delay, SweepTaps& tapsL, SweepTaps* tapsR) {
  Sweep(phase, offsetL, offsetR, count, writePos, depth, delay, tapsL, tapsR);
}

namespace {
const auto kSweeps = ChooseKernel(ComputeSweepsBaseline, ComputeSweepsAvx2);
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
