// The mode lives in FPCR on 64-bit ARM; elsewhere than x86 (whose code is inline in the
// header) the standard environment functions give rounding and no traps (denormals then stay
// as they are).
#include "FloatMode.h"

#ifdef FX_FLOAT_MODE_SSE
// Inline in the header.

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
