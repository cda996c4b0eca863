// TGlyphSwitch: the state setter, the press and click sequence, and painting through an
// off-screen bitmap copied in one operation.
#include "GSwitch.h"

// Tracks an on/off state and a pressed flag and draws the switch from them. A left press sets the
// flag, a release clears it, and a click flips the state through SetState unless Hold is set.
// These changes invalidate the control, and Paint then picks the image.
TGlyphSwitch::TGlyphSwitch() {
  SetControlStyle(csCaptureMouse | csDesignInteractive | csClickEvents | csOpaque);
}

// The new state is stored before OnChange runs, so a handler can read it, and a handler that sets
// the same state again returns early instead of recursing.
void TGlyphSwitch::SetState(bool state) {
  if (state == FState) return;
  FState = state;
  Invalidate();
  if (OnChange) OnChange(this);
}

void TGlyphSwitch::AssignGlyph(TBitmap& own, const TBitmap& glyph) {
  own.Assign(glyph);
  own.SetTransparent(FTransparent);
  own.SetTransparentMode(TTransparentMode::tmAuto);
  Invalidate();
}

void TGlyphSwitch::SetGlyphList(TImageList* list) {
  FGlyphList = list;
  Invalidate();
}

bool TGlyphSwitch::WMEraseBkgnd(TCanvas&) { return true; }

void TGlyphSwitch::Click() {
  if (!FHold) {
    SetState(!FState);
    Invalidate();
  }
  TCustomControl::Click();
}

void TGlyphSwitch::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) FDown = true;
  Invalidate();
  TCustomControl::MouseDown(button, shift, x, y);
}

void TGlyphSwitch::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  FDown = false;
  Invalidate();
  TCustomControl::MouseUp(button, shift, x, y);
}

void TGlyphSwitch::CMEnabledChanged() {
  TCustomControl::CMEnabledChanged();
  Invalidate();
}

void TGlyphSwitch::Paint() {
  // Used for the image list: a disabled switch is drawn as off there, while FState itself is kept.
  const bool on = FState && Enabled();
  TBitmap image(Width(), Height(), pf24bit);
  if (FGlyphList) {
    const auto kind = FKind == skButton ? glyph::SwitchKind::Button : glyph::SwitchKind::Switch;
    const int index = glyph::SwitchImageIndex(FGlyphList->Count(), kind, FDown, on);
    FGlyphList->Draw(image.Canvas(), 0, 0, index, FTransparent ? dsTransparent : dsNormal);
  } else {
    // The enabled state is not consulted here: a disabled switch that is on shows OnGlyph.
    const TBitmap& glyph =
        (FDown && FDownGlyph.Width() > 1) ? FDownGlyph : (FState ? FOnGlyph : FOffGlyph);
    // A down bitmap no wider than 1 pixel counts as unset, and the state's bitmap stays visible
    // during a press.
    image.Canvas().Draw(0, 0, glyph);
  }
  Canvas().Draw(0, 0, image);
}
