// A panel's parameter knob: put on the panel with its glyphs, its range and its handler, and
// moved with the panel's copy of its value when the editor brings the panel in line.
#pragma once

#include <utility>

#include "ImageList.h"
#include "Knob.h"
#include "PanelLayout.h"

// A square knob of size pixels at left, top on parent, drawn from glyphs, turning from 0 to
// steps, and calling onChange on every change of its value.
inline void PlaceKnob(TKnob& knob, TWinControl* parent, int left, int top, int size, TImageList& glyphs, int steps,
                      TNotifyEvent onChange) {
  PlaceControl(knob, parent, left, top, size, size);
  knob.SetGlyphList(&glyphs);
  knob.SetMin(0);
  knob.SetMax(steps);
  knob.OnChange = std::move(onChange);
}

// Stores x as the panel's copy of the knob's value and moves the knob to it.
inline void StoreAndMoveKnob(TKnob& knob, float& copy, float x) {
  copy = x;
  knob.SetFraction(x);
}

// The same, only when the copy differs: a refresh that brings the value the panel already
// holds leaves the knob where the user put it.
inline void StoreAndMoveKnobIfDiffers(TKnob& knob, float& copy, float x) {
  if (copy != x) StoreAndMoveKnob(knob, copy, x);
}
