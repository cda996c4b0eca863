// The larger of a held peak and the magnitudes of a block of samples, in vector code where the
// processor has it. Samples that are not numbers never raise the peak.
#pragma once

#include <cstdint>

#include "Sse2.h"

namespace compressor {

inline float HeldPeak(float peak, const float* v, int32_t n) {
  int32_t k = 0;
#if defined(FX_COMPRESSOR_SSE2)
  // maxps answers its second operand when either is not a number, so the held value stays.
  const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
  __m128 held = _mm_set1_ps(peak);
  for (; k + 4 <= n; k += 4) held = _mm_max_ps(_mm_and_ps(_mm_loadu_ps(v + k), magnitude), held);
  alignas(16) float lanes[4];
  _mm_store_ps(lanes, held);
  for (float lane : lanes) peak = lane > peak ? lane : peak;
#endif
  for (; k < n; ++k) {
    const float a = v[k] < 0.0f ? -v[k] : v[k];
    peak = a > peak ? a : peak;
  }
  return peak;
}

}  // namespace compressor
