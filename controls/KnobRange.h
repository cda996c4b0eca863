// What a knob's range means, apart from the control: the clamp of a value, the travel of 400
// steps over the range, the fraction, and the vertical-drag bookkeeping.
#pragma once

#include <algorithm>
#include <cstdint>

#include "Rounding.h"

namespace glyph {

constexpr int kTravelSteps = 400;  // the whole range, in travel steps (one per drag pixel)

inline int ClampToRange(int64_t v, int min, int max) {
  return static_cast<int>(std::min<int64_t>(std::max<int64_t>(v, min), max));
}

// The nearest of 0 to 400 to where value lies in the range; 0 for an empty range.
inline int TravelOf(int value, int min, int max) {
  if (max == min) return 0;
  return static_cast<int>(
      NearestRatio((static_cast<int64_t>(value) - min) * kTravelSteps, static_cast<int64_t>(max) - min));
}

// The value at travel p (already limited to 0 to 400).
inline int64_t ValueAtTravel(int p, int min, int max) {
  return min + NearestRatio(static_cast<int64_t>(p) * (static_cast<int64_t>(max) - min), kTravelSteps);
}

// The value at a fraction of the range. The product is exact in double precision, so only
// the final rounding (halfway to even) shapes the result.
inline int64_t ValueAtFraction(float x, int min, int max) {
  return min + NearestEven((static_cast<double>(max) - min) * static_cast<double>(x));
}

// A vertical drag: the knob's travel follows the pointer one step a pixel, upwards
// increasing, while the pointer is put back to where the drag began after every move. The
// offset collects the whole movement, so after running past an end the pointer must come
// back the same distance before the value moves again.
struct KnobDrag {
  int64_t offset = 0;  // the drag position is -offset - y for a pointer at client row y

  void Begin(int y, int travel) { offset = -static_cast<int64_t>(y) - travel; }
  // The travel the pointer at row y asks for, limited to 0 to 400.
  int TravelAt(int y) const {
    return static_cast<int>(std::clamp<int64_t>(-offset - y, 0, kTravelSteps));
  }
  // After a move to row y the pointer returns to the start row.
  void Moved(int y, int startY) { offset += static_cast<int64_t>(y) - startY; }
};

}  // namespace glyph
