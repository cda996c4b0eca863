// Cosine by reduction to [-pi/2, pi/2] and a short polynomial in double precision, four
// phases at a time in the compiler's vector types; the sweep is one vector kernel with an AVX2
// copy chosen at load time.
#include "FlangerSweep.h"

#include <cstring>

#include "VectorKernel.h"

namespace flanger {

namespace {
constexpr double kOneOverPi = 0.31830988618379067154;
// pi split into parts of 30 significant bits, so n * part is exact for every n the phase
// limit allows.
constexpr double kPi1 = 3.141592651605606;
constexpr double kPi2 = 1.9841871583270443e-09;
constexpr double kPi3 = 1.034036596358821e-18;
constexpr int kLanes = 4;
constexpr int32_t kExactSingleInteger = 1 << 24;

typedef double Doubles __attribute__((vector_size(kLanes * sizeof(double))));
typedef float Floats __attribute__((vector_size(kLanes * sizeof(float))));
typedef int32_t Ints __attribute__((vector_size(kLanes * sizeof(int32_t))));
typedef int64_t Longs __attribute__((vector_size(kLanes * sizeof(int64_t))));
constexpr int64_t kAllButSign = INT64_MAX;

// cos(x) = (-1)^n cos(r) with x = n pi + r; the Taylor series to r^16 leaves an error below
// 1e-12 on |r| <= pi/2. cos is even, so |x| is reduced and a truncating conversion rounds n to
// nearest whatever the rounding mode.
FX_KERNEL_BODY Floats Cosines(Floats phase) {
  // |x| by clearing the sign bits: a select would leave the baseline copy lane by lane.
  const Doubles x = (Doubles)((Longs)__builtin_convertvector(phase, Doubles) & kAllButSign);
  const Ints n = __builtin_convertvector(x * kOneOverPi + 0.5, Ints);
  const Doubles dn = __builtin_convertvector(n, Doubles);
  const Doubles r = ((x - dn * kPi1) - dn * kPi2) - dn * kPi3;
  const Doubles r2 = r * r;
  Doubles c = r2 * (1.0 / 20922789888000.0);  // 1/16!
  c = c - 1.0 / 87178291200.0;
  c = c * r2 + 1.0 / 479001600.0;
  c = c * r2 - 1.0 / 3628800.0;
  c = c * r2 + 1.0 / 40320.0;
  c = c * r2 - 1.0 / 720.0;
  c = c * r2 + 1.0 / 24.0;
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

FX_KERNEL_BODY void Sweep(const float* phase, float offset, int32_t count, int64_t writePos, float depth, float delay,
                          SweepTaps& taps) {
  float lfo[kSweepChunk + kLanes];
  for (int32_t k = 0; k < count; k += kLanes) {
    const Floats c = Cosines(offset + Load(phase + k));
    std::memcpy(lfo + k, &c, sizeof c);
  }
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

}  // namespace

float LfoCosine(float x) {
  const Floats c = Cosines(Floats{x, x, x, x});
  return c[0];
}

void ComputeSweepBaseline(const float* phase, float offset, int32_t count, int64_t writePos, float depth, float delay,
                          SweepTaps& taps) {
  Sweep(phase, offset, count, writePos, depth, delay, taps);
}

FX_AVX2_COPY void ComputeSweepAvx2(const float* phase, float offset, int32_t count, int64_t writePos, float depth,
                                   float delay, SweepTaps& taps) {
  Sweep(phase, offset, count, writePos, depth, delay, taps);
}

namespace {
const auto kSweep = ChooseKernel(ComputeSweepBaseline, ComputeSweepAvx2);
}

void ComputeSweep(const float* phase, float offset, int32_t count, int64_t writePos, float depth, float delay,
                  SweepTaps& taps) {
  kSweep(phase, offset, count, writePos, depth, delay, taps);
}

}  // namespace flanger
