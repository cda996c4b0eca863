// Establishes the floating-point mode a processing call computes in and gives the caller's
// mode back on return: no traps, denormals flushed to zero, and the chosen rounding.
#pragma once

#include <cstdint>

enum class Rounding { ToNearest, TowardZero };

class ScopedFloatMode {
 public:
  explicit ScopedFloatMode(Rounding rounding);
  ~ScopedFloatMode();
  ScopedFloatMode(const ScopedFloatMode&) = delete;
  ScopedFloatMode& operator=(const ScopedFloatMode&) = delete;

 private:
  uint64_t saved_;
};
