// The target gain of each sample, computed for a block at once: one logarithm, and one power
// for the levels above the threshold.
#include "GainComputer.h"

#include <cfloat>

#include "FastLog2Exp2.h"
#include "Sse2.h"

#if defined(FX_COMPRESSOR_SSE2) && defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
// Eight at a time where the processor has AVX2, chosen once when the library is loaded.
#define FX_COMPRESSOR_AVX2_DISPATCH 1
#endif

namespace compressor {

namespace {
constexpr float kDBPerOctave = 6.02059991f;     // 20 log10(2)
constexpr float kOctavesPerDB = 0.166096405f;   // 1 / (20 log10(2))
constexpr float kSmallestExponent = -126.0f;    // 2^-126, the smallest normal gain

#if defined(FX_COMPRESSOR_SSE2)
// Four target gains at once: the same operations in the same order as Log2Positive,
// Exp2NonPositive and the loop below, so a sample gets the same gain on every path.
inline __m128 FourTargetGains(__m128 e, __m128 threshold, __m128 perDB) {
  const __m128 one = _mm_set1_ps(1.0f);
  const __m128i bits = _mm_castps_si128(e);
  const __m128i exponent = _mm_srai_epi32(_mm_sub_epi32(bits, _mm_set1_epi32(0x3f3504f3)), 23);
  const __m128 m = _mm_castsi128_ps(_mm_sub_epi32(bits, _mm_slli_epi32(exponent, 23)));
  const __m128 t = _mm_div_ps(_mm_sub_ps(m, one), _mm_add_ps(m, one));
  const __m128 t2 = _mm_mul_ps(t, t);
  __m128 series = _mm_add_ps(_mm_mul_ps(t2, _mm_set1_ps(1.0f / 7.0f)), _mm_set1_ps(1.0f / 5.0f));
  series = _mm_add_ps(_mm_mul_ps(series, t2), _mm_set1_ps(1.0f / 3.0f));
  series = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(series, t2), one), t);
  const __m128 log2 = _mm_add_ps(_mm_cvtepi32_ps(exponent), _mm_mul_ps(series, _mm_set1_ps(2.88539008f)));
  const __m128 audible = _mm_cmpge_ps(e, _mm_set1_ps(FLT_MIN));
  const __m128 levelDB = _mm_or_ps(_mm_and_ps(audible, _mm_mul_ps(log2, _mm_set1_ps(kDBPerOctave))),
                                   _mm_andnot_ps(audible, _mm_set1_ps(kSilenceDB)));
  __m128 y = _mm_mul_ps(_mm_sub_ps(threshold, levelDB), perDB);
  y = _mm_min_ps(y, _mm_setzero_ps());  // minps and maxps answer their second operand for NaN
  y = _mm_max_ps(y, _mm_set1_ps(kSmallestExponent));

  const __m128 magic = _mm_set1_ps(12582912.0f);
  const __m128 shifted = _mm_add_ps(y, magic);
  const __m128i i = _mm_sub_epi32(_mm_castps_si128(shifted), _mm_castps_si128(magic));
  const __m128 f = _mm_sub_ps(y, _mm_sub_ps(shifted, magic));
  const __m128 u = _mm_mul_ps(f, _mm_set1_ps(0.693147181f));
  __m128 p = _mm_add_ps(_mm_mul_ps(u, _mm_set1_ps(1.0f / 720.0f)), _mm_set1_ps(1.0f / 120.0f));
  p = _mm_add_ps(_mm_mul_ps(p, u), _mm_set1_ps(1.0f / 24.0f));
  p = _mm_add_ps(_mm_mul_ps(p, u), _mm_set1_ps(1.0f / 6.0f));
  p = _mm_add_ps(_mm_mul_ps(p, u), _mm_set1_ps(0.5f));
  p = _mm_add_ps(_mm_mul_ps(p, u), one);
  p = _mm_add_ps(_mm_mul_ps(p, u), one);
  const __m128 scale = _mm_castsi128_ps(_mm_slli_epi32(_mm_add_epi32(i, _mm_set1_epi32(127)), 23));
  return _mm_mul_ps(p, scale);
}
#endif

#if defined(FX_COMPRESSOR_AVX2_DISPATCH)
// FourTargetGains over eight lanes, operation for operation. Returns how many it did.
__attribute__((target("avx2"))) int32_t EightTargetGainsAtATime(const float* level, int32_t n, float thresholdDB,
                                                                 float perDBScalar, float* target) {
  const __m256 one = _mm256_set1_ps(1.0f);
  const __m256 threshold = _mm256_set1_ps(thresholdDB);
  const __m256 perDB = _mm256_set1_ps(perDBScalar);
  const __m256 magic = _mm256_set1_ps(12582912.0f);
  int32_t k = 0;
  for (; k + 8 <= n; k += 8) {
    const __m256 e = _mm256_loadu_ps(level + k);
    const __m256i bits = _mm256_castps_si256(e);
    const __m256i exponent = _mm256_srai_epi32(_mm256_sub_epi32(bits, _mm256_set1_epi32(0x3f3504f3)), 23);
    const __m256 m = _mm256_castsi256_ps(_mm256_sub_epi32(bits, _mm256_slli_epi32(exponent, 23)));
    const __m256 t = _mm256_div_ps(_mm256_sub_ps(m, one), _mm256_add_ps(m, one));
    const __m256 t2 = _mm256_mul_ps(t, t);
    __m256 series = _mm256_add_ps(_mm256_mul_ps(t2, _mm256_set1_ps(1.0f / 7.0f)), _mm256_set1_ps(1.0f / 5.0f));
    series = _mm256_add_ps(_mm256_mul_ps(series, t2), _mm256_set1_ps(1.0f / 3.0f));
    series = _mm256_mul_ps(_mm256_add_ps(_mm256_mul_ps(series, t2), one), t);
    const __m256 log2 = _mm256_add_ps(_mm256_cvtepi32_ps(exponent), _mm256_mul_ps(series, _mm256_set1_ps(2.88539008f)));
    const __m256 audible = _mm256_cmp_ps(e, _mm256_set1_ps(FLT_MIN), _CMP_GE_OQ);
    const __m256 levelDB = _mm256_or_ps(_mm256_and_ps(audible, _mm256_mul_ps(log2, _mm256_set1_ps(kDBPerOctave))),
                                        _mm256_andnot_ps(audible, _mm256_set1_ps(kSilenceDB)));
    __m256 y = _mm256_mul_ps(_mm256_sub_ps(threshold, levelDB), perDB);
    y = _mm256_min_ps(y, _mm256_setzero_ps());
    y = _mm256_max_ps(y, _mm256_set1_ps(kSmallestExponent));
    const __m256 shifted = _mm256_add_ps(y, magic);
    const __m256i i = _mm256_sub_epi32(_mm256_castps_si256(shifted), _mm256_castps_si256(magic));
    const __m256 f = _mm256_sub_ps(y, _mm256_sub_ps(shifted, magic));
    const __m256 u = _mm256_mul_ps(f, _mm256_set1_ps(0.693147181f));
    __m256 p = _mm256_add_ps(_mm256_mul_ps(u, _mm256_set1_ps(1.0f / 720.0f)), _mm256_set1_ps(1.0f / 120.0f));
    p = _mm256_add_ps(_mm256_mul_ps(p, u), _mm256_set1_ps(1.0f / 24.0f));
    p = _mm256_add_ps(_mm256_mul_ps(p, u), _mm256_set1_ps(1.0f / 6.0f));
    p = _mm256_add_ps(_mm256_mul_ps(p, u), _mm256_set1_ps(0.5f));
    p = _mm256_add_ps(_mm256_mul_ps(p, u), one);
    p = _mm256_add_ps(_mm256_mul_ps(p, u), one);
    const __m256 scale = _mm256_castsi256_ps(_mm256_slli_epi32(_mm256_add_epi32(i, _mm256_set1_epi32(127)), 23));
    _mm256_storeu_ps(target + k, _mm256_mul_ps(p, scale));
  }
  // Leaves the upper halves clean for the SSE code that follows.
  _mm256_zeroupper();
  return k;
}

bool ProcessorHasAvx2() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
}

const bool kHasAvx2 = ProcessorHasAvx2();
#endif

}  // namespace

// With the level D in dB and the output level O = (D - Th) / R + Th, the gain 10^(O/20) / E is
// 10^((Th - D)(1 - 1/R) / 20) = 2^y: no division by the level, and at or below the threshold
// y is not negative, so limiting y to 0 gives the gain of exactly 1 there without a test.
void TargetGains(const float* level, int32_t n, float thresholdDB, float ratioFactor, float* target) {
  const float octavesPerDBOfOvershoot = (1.0f - 1.0f / ratioFactor) * kOctavesPerDB;
  int32_t k = 0;
#if defined(FX_COMPRESSOR_AVX2_DISPATCH)
  if (kHasAvx2) k = EightTargetGainsAtATime(level, n, thresholdDB, octavesPerDBOfOvershoot, target);
#endif
#if defined(FX_COMPRESSOR_SSE2)
  const __m128 threshold = _mm_set1_ps(thresholdDB);
  const __m128 perDB = _mm_set1_ps(octavesPerDBOfOvershoot);
  for (; k + 4 <= n; k += 4) _mm_storeu_ps(target + k, FourTargetGains(_mm_loadu_ps(level + k), threshold, perDB));
#endif
  for (; k < n; ++k) {
    const float e = level[k];
    // A level below the smallest normal number is silence (and is flushed to 0 anyway).
    const float levelDB = e >= FLT_MIN ? Log2Positive(e) * kDBPerOctave : kSilenceDB;
    float y = (thresholdDB - levelDB) * octavesPerDBOfOvershoot;
    // The limits, written so that a product that is not a number gives y = 0 (a gain of 1).
    y = y < 0.0f ? y : 0.0f;
    y = y > kSmallestExponent ? y : kSmallestExponent;
    target[k] = Exp2NonPositive(y);
  }
}

}  // namespace compressor
