// What a mapping takes from a host's normalised value. Values outside 0..1 are used as the
// formulas give them, but one that is not a finite number would make every sample derived from
// it unusable, so it counts as 0.
#pragma once

#include <cfloat>
#include <cmath>

inline float FiniteOrZero(float x) { return std::fabs(x) <= FLT_MAX ? x : 0.0f; }
