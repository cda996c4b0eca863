// Phases of an LFO that keeps within one cycle, as the tests reckon them.
#pragma once

#include <cmath>

constexpr double kLfoCycle = 6.283185307179586476925;

// The place of a phase within the cycle, 0 <= place < 2 pi.
inline double WithinCycle(double phase) {
  const double r = std::fmod(phase, kLfoCycle);
  return r < 0.0 ? r + kLfoCycle : r;
}

// How far apart two phases lie on the circle, so a phase just past 0 and one just below 2 pi
// count as close.
inline double CycleDistance(double a, double b) { return std::fabs(std::remainder(a - b, kLfoCycle)); }
