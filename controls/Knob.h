// TKnob: the rotary knob of every panel. Its integer Value lies in Min to Max; the pointer and
// grip marks are drawn over a fixed knob picture at the angle the value gives; the user turns
// it by dragging vertically (pointer hidden and pinned) or with the Up and Down keys.
#pragma once

#include "Bitmap.h"
#include "Controller.h"
#include "ImageList.h"
#include "KnobRange.h"

class TKnob : public TController {
 public:
  TKnob();
  ~TKnob() override;

  // Inset of the elliptic window shape on every side.
  int Margin() const { return FMargin; }
  void SetMargin(int margin);
  // The knob picture, used when at least 2 pixels high; the knob keeps its own copy, drawn
  // transparently (its bottom-left pixel's colour left out).
  const TBitmap& Glyph() const { return FGlyph; }
  void SetGlyph(const TBitmap& glyph);
  // The picture's source otherwise: image 0, drawn transparently. Not owned.
  TImageList* GlyphList() const { return FGlyphList; }
  void SetGlyphList(TImageList* list);

  int Max() const { return FMax; }
  // Keeps the knob's relative position.
  void SetMax(int max);
  int Min() const { return FMin; }
  void SetMin(int min);
  int Value() const { return FValue; }
  // Clamped into Min to Max; ignored while Max = Min; an actual change fires OnChange.
  void SetValue(int value);
  int RangeAngle() const { return FRangeAngle; }
  void SetRangeAngle(int angle);

  // Value as travel steps from 0 to 400 over the range, and back.
  int GetTravel() const;
  void SetTravel(int p);
  // Value as a fraction of the range in steps of 1/400, and back.
  float GetFraction() const;
  void SetFraction(float x);

  TNotifyEvent OnChange;     // after every actual change of Value, by the user or by code
  TNotifyEvent OnChangeEnd;  // at the left release, when Value changed since the press

  // Whether the next paint composes the image anew, and how many compositions there were.
  bool NeedsRedraw() const { return FNeedsRedraw; }
  int Compositions() const { return FCompositions; }

 protected:
  void WriteControllerValue(int value) override;

  void WMCreate() override;
  void WMDestroy() override;
  void WMSize() override;
  bool WMEraseBkgnd(TCanvas& dc) override;
  void WMPaint(TCanvas& dc) override;
  void WMSetFocus() override;
  void WMKillFocus() override;
  void CMFocusChanged(TWinControl* activeControl) override;
  void CMEnabledChanged() override;
  bool CNKeyDown(Word key, TShiftState shift) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  bool HasPicture() const;
  void Compose();
  void ApplyShape();
  void Redraw();  // FNeedsRedraw and invalidate

  TBitmap FBuffer{0, 0, pf24bit};  // the composed image, the control's size while the window exists
  bool FNeedsRedraw = true;
  bool FDragging = false;
  glyph::KnobDrag FDrag;  // FDragOffset
  TPoint FDragStart;
  bool FWarping = false;
  bool FFocused = false;
  bool FCreated = false;
  bool FChanged = false;
  int FSetting = 0;
  bool FPointerHidden = false;
  int FCompositions = 0;

  int FMargin = 4;
  TBitmap FGlyph;
  TImageList* FGlyphList = nullptr;
  int FMax = 0;
  int FMin = 0;
  int FValue = 0;
  int FRangeAngle = 270;
};
