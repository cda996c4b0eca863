// The mix of a run, as vector code: four frames at a time in the AVX and AVX2 copies, two in
// the baseline.
#include "RotaryMix.h"

#include <cstring>

#include "ChannelRules.h"
#include "VectorKernel.h"

namespace rotary {
namespace {

// The magnitude of a single as the bits of its absolute value, which order as integers as the
// magnitudes do. A value that is not a number counts as 0, and so does one below the smallest
// normal single, which the processing call's float mode compares as 0. An integer maximum
// vectorises where the comparison of singles, with its rule for values that are not numbers,
// would not.
constexpr uint32_t kSmallestNormal = 0x00800000u;
constexpr uint32_t kInfinity = 0x7f800000u;
FX_KERNEL_BODY uint32_t MagnitudeBits(float x) {
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  bits &= 0x7fffffffu;
  return bits - kSmallestNormal <= kInfinity - kSmallestNormal ? bits : 0u;
}

template <class Output>
FX_KERNEL_BODY float Mix(const BlockQuantities& q, const RunValues& v, const MixSpan& span, float peak) {
  const int32_t first = span.first;
  const int32_t n = span.n;
  const float* const dryL = span.dryL;
  const float* const dryR = span.dryR;
  float* const outL = span.outL;
  float* const outR = span.outR;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t j = first + k;
    const float yL = Single(q.dry * dryL[k] + static_cast<double>(v.filterL[j]) * v.gainL[j] * q.wet);
    const float yR = Single(q.dry * dryR[k] + static_cast<double>(v.filterR[j]) * v.gainR[j] * q.wet);
    Output::Store(outL[k], yL);
    Output::Store(outR[k], yR);
  }
  // The peak in a loop of its own: within the mix's, the AVX copy, whose wide registers hold
  // no integers, runs slower.
  int32_t largest = static_cast<int32_t>(MagnitudeBits(peak));  // all below 2^31
  for (int32_t k = 0; k < n; ++k) {
    const int32_t mL = static_cast<int32_t>(MagnitudeBits(dryL[k]));
    const int32_t mR = static_cast<int32_t>(MagnitudeBits(dryR[k]));
    largest = mL > largest ? mL : largest;
    largest = mR > largest ? mR : largest;
  }
  const uint32_t bits = static_cast<uint32_t>(largest);
  float result;
  std::memcpy(&result, &bits, sizeof result);
  return result;
}

float MixReplacingBaseline(const BlockQuantities& q, const RunValues& v, const MixSpan& span, float peak) {
  return Mix<ReplaceOutput>(q, v, span, peak);
}

FX_AVX_COPY float MixReplacingAvx(const BlockQuantities& q, const RunValues& v, const MixSpan& span, float peak) {
  return Mix<ReplaceOutput>(q, v, span, peak);
}

FX_AVX2_COPY float MixReplacingAvx2(const BlockQuantities& q, const RunValues& v, const MixSpan& span, float peak) {
  return Mix<ReplaceOutput>(q, v, span, peak);
}

}  // namespace

float MixAccumulatingBaseline(const BlockQuantities& q, const RunValues& v, const MixSpan& span, float peak) {
  return Mix<AccumulateOutput>(q, v, span, peak);
}

FX_AVX_COPY float MixAccumulatingAvx(const BlockQuantities& q, const RunValues& v, const MixSpan& span,
                                     float peak) {
  return Mix<AccumulateOutput>(q, v, span, peak);
}

FX_AVX2_COPY float MixAccumulatingAvx2(const BlockQuantities& q, const RunValues& v, const MixSpan& span,
                                       float peak) {
  return Mix<AccumulateOutput>(q, v, span, peak);
}

namespace {

const auto kMixReplacing = ChooseKernel(MixReplacingBaseline, MixReplacingAvx, MixReplacingAvx2);
const auto kMixAccumulating = ChooseKernel(MixAccumulatingBaseline, MixAccumulatingAvx, MixAccumulatingAvx2);

}  // namespace

float MixReplacing(const BlockQuantities& q, const RunValues& v, const MixSpan& span, float peak) {
  return kMixReplacing(q, v, span, peak);
}

float MixAccumulating(const BlockQuantities& q, const RunValues& v, const MixSpan& span, float peak) {
  return kMixAccumulating(q, v, span, peak);
}

}  // namespace rotary
