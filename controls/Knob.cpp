// TKnob: property writes with their change events, the travel and fraction conversions, the
// messages it answers, the drag, and the composition of its cached image.
#include "Knob.h"

#include <climits>

#include "Forms.h"
#include "KnobGeometry.h"

// Holds an integer value in a range and shows it as strokes over a knob picture. Keys, drags,
// fractions and controller values all end in SetValue, which clamps, marks the cached image stale
// and fires OnChange. WMPaint recomposes FBuffer when it is stale and otherwise just copies it.
// The window shape and the buffer size follow the window's creation, resizing and destruction.
TKnob::TKnob() {
  SetControlStyle(csCaptureMouse | csClickEvents | csOpaque | csReflector);
  FCreated = false;
  SetMargin(4);
  SetBounds(Left(), Top(), 9, 10);
  SetGlyph(TBitmap());
  SetGlyphList(nullptr);
  SetMin(0);
  SetMax(200);
  SetValue(0);
  FSetting = 0;
  SetRangeAngle(270);
  FWarping = false;
  FFocused = false;
  SetShowHint(false);
  FNeedsRedraw = true;
}

TKnob::~TKnob() {
  // A knob destroyed in the middle of a drag would otherwise leave the pointer hidden.
  if (FPointerHidden) ShowPointer();
}

void TKnob::Redraw() {
  FNeedsRedraw = true;
  Invalidate();
}

// ---- properties ----

void TKnob::SetValue(int value) {
  if (FMax == FMin) return;
  value = glyph::ClampToRange(value, FMin, FMax);
  if (value == FValue) return;
  // Set for changes by code too; MouseDown clears it and MouseUp reads it to decide on
  // OnChangeEnd.
  FChanged = true;
  FValue = value;
  Redraw();
  if (OnChange) OnChange(this);
}

void TKnob::SetMin(int min) {
  FMin = min;
  if (min > FMax) SetMax(min);
  SetValue(FValue);
}

void TKnob::SetMax(int max) {
  // The range the knob already has: nothing moves, so the cached image stands.
  if (max == FMax) return;
  // Taken before FMax changes, because the travel is computed from the current range. With 0 to
  // 200 and a value of 50 the fraction is 0.25, so a new maximum of 400 moves the value to 100.
  const float f = GetFraction();
  FMax = max;
  if (max < FMin) SetMin(max);
  SetFraction(f);
  // The angle follows the range even where the value stays.
  Redraw();
}

void TKnob::SetMargin(int margin) {
  FMargin = margin;
  // Before the window exists the margin is just stored; WMCreate applies the shape later.
  if (FCreated) ApplyShape();
}

void TKnob::ApplyShape() {
  SetWindowShape(TWindowShape::Ellipse(TRect{FMargin, FMargin, Width() - FMargin, Height() - FMargin}));
}

void TKnob::SetGlyph(const TBitmap& glyph) {
  FGlyph.Assign(glyph);
  FGlyph.SetTransparent(true);
  Redraw();
}

void TKnob::SetGlyphList(TImageList* list) {
  if (list == FGlyphList) return;
  FGlyphList = list;
  Redraw();
}

void TKnob::SetRangeAngle(int angle) {
  if (angle == FRangeAngle) return;
  FRangeAngle = angle;
  Redraw();
}

// ---- conversions ----

int TKnob::GetTravel() const { return glyph::TravelOf(FValue, FMin, FMax); }

void TKnob::SetTravel(int p) {
  if (FMax == FMin) return;
  p = glyph::ClampToRange(p, 0, glyph::kTravelSteps);
  // SetValue fires OnChange while FSetting is raised, so a handler that calls SetTravel is ignored
  // here instead of nesting another change.
  if (FSetting != 0) return;
  ++FSetting;
  SetValue(glyph::ClampToRange(glyph::ValueAtTravel(p, FMin, FMax), FMin, FMax));
  --FSetting;
}

float TKnob::GetFraction() const {
  return static_cast<float>(GetTravel()) / static_cast<float>(glyph::kTravelSteps);
}

void TKnob::SetFraction(float x) {
  if (FMax == FMin) return;
  // A fraction that is not a number moves nothing rather than an arbitrary distance.
  if (x != x) return;
  SetValue(glyph::ClampToRange(glyph::ValueAtFraction(x, FMin, FMax), FMin, FMax));
}

void TKnob::WriteControllerValue(int value) {
  // 32768 stands for the whole range: over 0 to 200, 16384 gives 0.5 and a value of 100, and 49152
  // gives 1.5, which SetFraction clamps to 200.
  SetFraction(static_cast<float>(static_cast<double>(value) / 32768.0));
}

// ---- messages ----

void TKnob::WMCreate() {
  TController::WMCreate();
  FCreated = true;
  ApplyShape();
  FBuffer.SetSize(Width(), Height());
}

void TKnob::WMDestroy() {
  FBuffer.SetSize(0, 0);
  FCreated = false;
  TController::WMDestroy();
}

void TKnob::WMSize() {
  TController::WMSize();
  FBuffer.SetSize(Width(), Height());
  // The geometry follows the size, so the cached image is stale.
  FNeedsRedraw = true;
  if (FCreated) ApplyShape();
}

bool TKnob::WMEraseBkgnd(TCanvas&) { return true; }

bool TKnob::HasPicture() const {
  return FGlyph.Height() >= 2 || (FGlyphList && FGlyphList->Count() > 0);
}

// Requires HasPicture to be true: when the glyph is under 2 pixels high, FGlyphList is used
// without a null test.
void TKnob::Compose() {
  ++FCompositions;
  TCanvas& c = FBuffer.Canvas();
  if (FGlyph.Height() >= 2)
    c.Draw(0, 0, FGlyph);
  else
    FGlyphList->Draw(c, 0, 0, 0, dsTransparent);
  // An empty range gives the value no angle, so the picture stays without marks.
  if (FMax == FMin) return;
  glyph::KnobLook look;
  look.width = Width();
  look.height = Height();
  look.value = FValue;
  look.min = FMin;
  look.max = FMax;
  look.rangeAngle = FRangeAngle;
  look.focused = FFocused;
  look.enabled = Enabled();
  for (const glyph::KnobStroke& s : glyph::KnobStrokes(look)) {
    c.Pen.Width = s.width;
    c.Pen.Mode = s.mode;
    c.Pen.Color = s.colour;
    c.MoveTo(s.from.X, s.from.Y);
    c.LineTo(s.to.X, s.to.Y);
  }
}

void TKnob::WMPaint(TCanvas& dc) {
  TController::WMPaint(dc);
  const TForm* form = ParentForm();
  // Refreshed before Compose, which passes it on to the strokes.
  FFocused = form && form->ActiveControl() == this;
  // Without a picture nothing is shown at all, not even a stale buffer.
  if (!HasPicture()) return;
  if (FNeedsRedraw) {
    FNeedsRedraw = false;
    Compose();
  }
  dc.Draw(0, 0, FBuffer);
}

void TKnob::WMSetFocus() {
  TController::WMSetFocus();
  Redraw();
}

void TKnob::WMKillFocus() {
  TController::WMKillFocus();
  Redraw();
}

void TKnob::CMFocusChanged(TWinControl* activeControl) {
  TController::CMFocusChanged(activeControl);
  FNeedsRedraw = true;
  // FFocused still tells the focus as of the last paint, so this repaints both the knob losing the
  // focus and the one gaining it.
  if (FFocused || activeControl == this) Invalidate();
}

void TKnob::CMEnabledChanged() {
  TController::CMEnabledChanged();
  Redraw();
}

bool TKnob::CNKeyDown(Word key, TShiftState shift) {
  if (key == VK_DOWN) {
    // SetValue clamps only after the subtraction, so the test keeps FValue - 1 from overflowing.
    // The key counts as handled even when the value cannot move.
    if (FValue > INT_MIN) SetValue(FValue - 1);
    return true;
  }
  if (key == VK_UP) {
    if (FValue < INT_MAX) SetValue(FValue + 1);
    return true;
  }
  return TController::CNKeyDown(key, shift);
}

// ---- the drag ----

void TKnob::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) {
    if (TabStop()) SetFocus();
    Invalidate();
    FDragging = true;
    FDrag.Begin(y, GetTravel());
    // The flag pairs each hide with one show, so a repeated press does not hide the pointer twice.
    if (!FPointerHidden) {
      HidePointer();
      FPointerHidden = true;
    }
    FChanged = false;
    FDragStart = TPoint{x, y};
  }
  TController::MouseDown(button, shift, x, y);
}

void TKnob::MouseMove(TShiftState shift, int x, int y) {
  // Moving the pointer back to FDragStart can itself cause a mouse move. The position test drops
  // one that arrives later, and FWarping one that arrives during the call.
  if (TPoint{x, y} != FDragStart && !FWarping && FDragging) {
    SetTravel(FDrag.TravelAt(y));
    // FDrag is given the height reached and the height the pointer returns to, after the travel
    // for this move has been read.
    FDrag.Moved(y, FDragStart.Y);
    FWarping = true;
    SetPointerPos(FDragStart);
    FWarping = false;
    Repaint();
  }
  TController::MouseMove(shift, x, y);
}

void TKnob::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && FDragging) {
    // The release position is applied first, so a last change still sets FChanged and its OnChange
    // precedes OnChangeEnd.
    SetTravel(FDrag.TravelAt(y));
    FDragging = false;
    if (FPointerHidden) {
      ShowPointer();
      FPointerHidden = false;
    }
    if (FChanged) {
      FChanged = false;
      if (OnChangeEnd) OnChangeEnd(this);
    }
  }
  TController::MouseUp(button, shift, x, y);
}
