// The mode lives in the SSE control register on x86 and in FPCR on 64-bit ARM; elsewhere the
// standard environment functions give rounding and no traps (denormals then stay as they are).
#include "FloatMode.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <xmmintrin.h>

namespace {
constexpr unsigned kAllExceptionsMasked = 0x1F80;
constexpr unsigned kFlushToZero = 0x8000;
constexpr unsigned kDenormalsAreZero = 0x0040;
constexpr unsigned kRoundingBits = 0x6000;
constexpr unsigned kRoundTowardZero = 0x6000;
}  // namespace

ScopedFloatMode::ScopedFloatMode(Rounding rounding) : saved_(_mm_getcsr()) {
  unsigned csr = static_cast<unsigned>(saved_) & ~kRoundingBits;
  csr |= kAllExceptionsMasked | kFlushToZero | kDenormalsAreZero;
  if (rounding == Rounding::TowardZero) csr |= kRoundTowardZero;
  _mm_setcsr(csr);
}

ScopedFloatMode::~ScopedFloatMode() { _mm_setcsr(static_cast<unsigned>(saved_)); }

#elif defined(__aarch64__)

namespace {
constexpr uint64_t kFlushToZero = 1ull << 24;
constexpr uint64_t kRoundingBits = 3ull << 22;
constexpr uint64_t kRoundTowardZero = 3ull << 22;
constexpr uint64_t kTrapEnableBits = 0x9F00;
uint64_t readFpcr() {
  uint64_t v;
  __asm__ __volatile__("mrs %0, fpcr" : "=r"(v));
  return v;
}
void writeFpcr(uint64_t v) { __asm__ __volatile__("msr fpcr, %0" : : "r"(v)); }
}  // namespace

ScopedFloatMode::ScopedFloatMode(Rounding rounding) : saved_(readFpcr()) {
  uint64_t v = (saved_ & ~(kRoundingBits | kTrapEnableBits)) | kFlushToZero;
  if (rounding == Rounding::TowardZero) v |= kRoundTowardZero;
  writeFpcr(v);
}

ScopedFloatMode::~ScopedFloatMode() { writeFpcr(saved_); }

#else
#include <cfenv>

ScopedFloatMode::ScopedFloatMode(Rounding rounding) : saved_(static_cast<uint64_t>(std::fegetround())) {
  std::fesetround(rounding == Rounding::TowardZero ? FE_TOWARDZERO : FE_TONEAREST);
}

ScopedFloatMode::~ScopedFloatMode() { std::fesetround(static_cast<int>(saved_)); }
#endif
