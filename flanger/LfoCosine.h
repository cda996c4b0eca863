// The LFO's cosines for a run of phases, computed together so the compiler can vectorise them
// while the delay rings stay sequential. Accurate to far below a single's last bit.
#pragma once

#include <cstddef>

namespace flanger {

// out[k] := cos(phase[k]) as a single; |phase| must stay below 2^30.
void LfoCosines(const float* phase, float* out, size_t count);

// The largest phase magnitude LfoCosines accepts.
constexpr float kLfoCosineLimit = 1.0e9f;

}  // namespace flanger
