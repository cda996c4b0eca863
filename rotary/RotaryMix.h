// The rotary signal path's last stage over a run: the dry input and the filtered tap through
// each frame's stereo gain, stored into the outputs (replacing them, or added to them), and the
// input peak for the meter. A baseline, an AVX and an AVX2 copy, which give the same bits.
#pragma once

#include <cstdint>

#include "RotaryRun.h"

namespace rotary {

// Frames first to first + n - 1 of a run: their dry inputs, read from the cells of the delay
// lines they were written to (the host's input may be the output buffer, already overwritten),
// and their outputs. A run whose cells wrap around the end of the ring is mixed in two spans.
struct MixSpan {
  int32_t first;
  int32_t n;
  const float* dryL;  // n inputs each
  const float* dryR;
  float* outL;        // n outputs each
  float* outR;
};

// Each returns the largest absolute input of the span, starting from peak (a value that is not
// a number never counts, nor one below the smallest normal single).
float MixReplacing(const BlockQuantities& q, const RunValues& v, const MixSpan& span, float peak);
float MixAccumulating(const BlockQuantities& q, const RunValues& v, const MixSpan& span, float peak);

// The copies of the accumulating mix, for the tests.
float MixAccumulatingBaseline(const BlockQuantities& q, const RunValues& v, const MixSpan& span, float peak);
float MixAccumulatingAvx(const BlockQuantities& q, const RunValues& v, const MixSpan& span, float peak);
float MixAccumulatingAvx2(const BlockQuantities& q, const RunValues& v, const MixSpan& span, float peak);

}  // namespace rotary
