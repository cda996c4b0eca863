// TGlyphSwitch: a two-state switch or a push button drawn entirely from bitmaps, either from
// an image list (the image chosen by the list's size) or from three separate bitmaps. A click
// toggles State unless Hold is set; every change of State fires OnChange.
#pragma once

#include "Bitmap.h"
#include "Controls.h"
#include "ImageList.h"
#include "SwitchImage.h"

enum class TSwitchKind { skSwitch, skButton };
constexpr TSwitchKind skSwitch = TSwitchKind::skSwitch;
constexpr TSwitchKind skButton = TSwitchKind::skButton;

class TGlyphSwitch : public TCustomControl {
 public:
  TGlyphSwitch();

  bool State() const { return FState; }
  // An actual change repaints and fires OnChange, also when code makes it.
  void SetState(bool state);

  // The switch's own bitmaps: writing copies the given one, which takes the current
  // Transparent setting and its bottom-left pixel's colour as the transparent one.
  const TBitmap& OnGlyph() const { return FOnGlyph; }
  void SetOnGlyph(const TBitmap& glyph) { AssignGlyph(FOnGlyph, glyph); }
  const TBitmap& DownGlyph() const { return FDownGlyph; }
  void SetDownGlyph(const TBitmap& glyph) { AssignGlyph(FDownGlyph, glyph); }
  const TBitmap& OffGlyph() const { return FOffGlyph; }
  void SetOffGlyph(const TBitmap& glyph) { AssignGlyph(FOffGlyph, glyph); }

  // Plain settings: writing them repaints nothing.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool on) { FTransparent = on; }
  bool Hold() const { return FHold; }
  void SetHold(bool on) { FHold = on; }
  TSwitchKind Kind() const { return FKind; }
  void SetKind(TSwitchKind kind) { FKind = kind; }

  // Not owned: the owner keeps the list alive while the switch refers to it.
  TImageList* GlyphList() const { return FGlyphList; }
  void SetGlyphList(TImageList* list);

  bool Down() const { return FDown; }

  TNotifyEvent OnChange;

 protected:
  void Paint() override;
  bool WMEraseBkgnd(TCanvas& dc) override;
  void Click() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void CMEnabledChanged() override;

 private:
  void AssignGlyph(TBitmap& own, const TBitmap& glyph);

  bool FState = false;
  bool FDown = false;
  bool FTransparent = false;
  bool FHold = false;
  TSwitchKind FKind = skSwitch;
  TImageList* FGlyphList = nullptr;
  TBitmap FOnGlyph;
  TBitmap FDownGlyph;
  TBitmap FOffGlyph;
};
