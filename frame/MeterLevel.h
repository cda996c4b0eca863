// A published peak as a meter level: the peak times 160, the exact product rounded to the
// nearest integer whatever the caller's rounding mode (the level box clamps it to its range).
#pragma once

#include "Rounding.h"

constexpr double kPeakToMeterLevel = 160.0;

inline int PeakMeterLevel(float peak) {
  return static_cast<int>(glyph::NearestEven(static_cast<double>(peak) * kPeakToMeterLevel));
}
