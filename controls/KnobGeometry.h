// Where the knob's pointer and grip marks go: the eight strokes drawn over the knob picture,
// computed from the size, the value within its range and the sweep, apart from any drawing.
#pragma once

#include <array>

#include "Canvas.h"
#include "GuiTypes.h"

namespace glyph {

struct KnobStroke {
  int width;
  TPenMode mode;
  TColor colour;
  TPoint from;
  TPoint to;
};

struct KnobLook {
  int width = 0;
  int height = 0;
  int value = 0;
  int min = 0;
  int max = 0;
  int rangeAngle = 270;
  bool focused = false;
  bool enabled = true;
};

// Strokes 1 to 3 draw the pointer (a grey shadow, a lighter core, a one-pixel highlight);
// strokes 4 to 8 the grip marks across the pointer's axis, alternately darkening (mask) and
// lightening (merge) the picture. Needs max != min.
std::array<KnobStroke, 8> KnobStrokes(const KnobLook& look);

}  // namespace glyph
