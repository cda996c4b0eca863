// Sine and cosine of the rotary LFO's phases for a run of frames, in double precision. The
// values do not depend on the delay lines or filters, so they are computed ahead as vector code.
#pragma once

#include <cstdint>

namespace rotary {

// Frames whose LFO values are computed together; the loops always run over the whole run so
// the compiler sees a fixed trip count.
constexpr int32_t kLfoRun = 64;

// sine[k] := sin(phase[k]), cosine[k] := cos(phase[k]) for all kLfoRun entries, accurate to a
// few units in the last place of a double. Needs round-to-nearest; any finite phase works
// (beyond kLfoFastLimit through the standard library).
void LfoSinCos(const float (&phase)[kLfoRun], double (&sine)[kLfoRun], double (&cosine)[kLfoRun]);

constexpr float kLfoFastLimit = 1.0e5f;

}  // namespace rotary
