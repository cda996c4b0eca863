// The mix of a run, as vector code: four frames at a time in the AVX and AVX2 copies, two in
// the baseline.
#include "RotaryMix.h"

#include "ChannelRules.h"
#include "VectorKernel.h"

namespace rotary {
namespace {

template <class Output>
FX_KERNEL_BODY void Mix(const BlockQuantities& q, const RunValues& v, int32_t n, float* outL, float* outR) {
  for (int32_t k = 0; k < n; ++k) {
    const float yL = Single(q.dry * v.inL[k] + static_cast<double>(v.filterL[k]) * v.gainL[k] * q.wet);
    const float yR = Single(q.dry * v.inR[k] + static_cast<double>(v.filterR[k]) * v.gainR[k] * q.wet);
    Output::Store(outL[k], yL);
    Output::Store(outR[k], yR);
  }
}

void MixReplacingBaseline(const BlockQuantities& q, const RunValues& v, int32_t n, float* outL, float* outR) {
  Mix<ReplaceOutput>(q, v, n, outL, outR);
}

FX_AVX_COPY void MixReplacingAvx(const BlockQuantities& q, const RunValues& v, int32_t n, float* outL, float* outR) {
  Mix<ReplaceOutput>(q, v, n, outL, outR);
}

FX_AVX2_COPY void MixReplacingAvx2(const BlockQuantities& q, const RunValues& v, int32_t n, float* outL,
                                   float* outR) {
  Mix<ReplaceOutput>(q, v, n, outL, outR);
}

}  // namespace

void MixAccumulatingBaseline(const BlockQuantities& q, const RunValues& v, int32_t n, float* outL, float* outR) {
  Mix<AccumulateOutput>(q, v, n, outL, outR);
}

FX_AVX_COPY void MixAccumulatingAvx(const BlockQuantities& q, const RunValues& v, int32_t n, float* outL,
                                    float* outR) {
  Mix<AccumulateOutput>(q, v, n, outL, outR);
}

FX_AVX2_COPY void MixAccumulatingAvx2(const BlockQuantities& q, const RunValues& v, int32_t n, float* outL,
                                      float* outR) {
  Mix<AccumulateOutput>(q, v, n, outL, outR);
}

namespace {

const auto kMixReplacing = ChooseKernel(MixReplacingBaseline, MixReplacingAvx, MixReplacingAvx2);
const auto kMixAccumulating = ChooseKernel(MixAccumulatingBaseline, MixAccumulatingAvx, MixAccumulatingAvx2);

}  // namespace

void MixReplacing(const BlockQuantities& q, const RunValues& v, int32_t n, float* outL, float* outR) {
  kMixReplacing(q, v, n, outL, outR);
}

void MixAccumulating(const BlockQuantities& q, const RunValues& v, int32_t n, float* outL, float* outR) {
  kMixAccumulating(q, v, n, outL, outR);
}

}  // namespace rotary
