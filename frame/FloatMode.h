// Establishes the floating-point mode a processing call computes in and gives the caller's
// mode back on return: no traps, denormals flushed to zero, and the chosen rounding.
#pragma once

#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define FX_FLOAT_MODE_SSE 1
#include <xmmintrin.h>
#endif

enum class Rounding { ToNearest, TowardZero };

class ScopedFloatMode {
 public:
  explicit ScopedFloatMode(Rounding rounding);
  ~ScopedFloatMode();
  ScopedFloatMode(const ScopedFloatMode&) = delete;
  ScopedFloatMode& operator=(const ScopedFloatMode&) = delete;

 private:
  uint64_t saved_;
  bool changed_ = true;  // whether the scope wrote the mode, and so gives it back
};

#ifdef FX_FLOAT_MODE_SSE
// On x86 the mode lives in the SSE control register; inline, as every processing call, however
// short, enters and leaves it.
namespace float_mode {
constexpr unsigned kAllExceptionsMasked = 0x1F80;
constexpr unsigned kFlushToZero = 0x8000;
constexpr unsigned kDenormalsAreZero = 0x0040;
constexpr unsigned kRoundingBits = 0x6000;
constexpr unsigned kRoundTowardZero = 0x6000;
constexpr unsigned kExceptionFlags = 0x003F;
}  // namespace float_mode

inline ScopedFloatMode::ScopedFloatMode(Rounding rounding) : saved_(_mm_getcsr()) {
  using namespace float_mode;
  // The mode is written whole, so that the write waits on no read of the register: the
  // caller's exception flags, the only bits it could keep, change nothing that is computed,
  // and come back with its mode on return.
  const unsigned csr = kAllExceptionsMasked | kFlushToZero | kDenormalsAreZero |
                       (rounding == Rounding::TowardZero ? kRoundTowardZero : 0u);
  // Writing the register stalls the processor, so a mode the caller already runs in (hosts
  // often flush denormals on their audio threads) is left as it is.
  changed_ = (static_cast<unsigned>(saved_) & ~kExceptionFlags) != csr;
  if (changed_) _mm_setcsr(csr);
}

inline ScopedFloatMode::~ScopedFloatMode() {
  if (changed_) _mm_setcsr(static_cast<unsigned>(saved_));
}
#endif
