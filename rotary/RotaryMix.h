// The rotary signal path's last stage over a run: the dry input and the filtered tap through
// each frame's stereo gain, stored into the outputs (replacing them, or added to them). A
// baseline, an AVX and an AVX2 copy, which give the same bits.
#pragma once

#include <cstdint>

#include "RotaryRun.h"

namespace rotary {

void MixReplacing(const BlockQuantities& q, const RunValues& v, int32_t n, float* outL, float* outR);
void MixAccumulating(const BlockQuantities& q, const RunValues& v, int32_t n, float* outL, float* outR);

// The copies of the accumulating mix, for the tests.
void MixAccumulatingBaseline(const BlockQuantities& q, const RunValues& v, int32_t n, float* outL, float* outR);
void MixAccumulatingAvx(const BlockQuantities& q, const RunValues& v, int32_t n, float* outL, float* outR);
void MixAccumulatingAvx2(const BlockQuantities& q, const RunValues& v, int32_t n, float* outL, float* outR);

}  // namespace rotary
