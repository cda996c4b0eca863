// TGlyphLevelBox: an LED-style level meter of seven 13 by 13 pixel cells drawn from an image
// list (images 0 to 6 unlit, 7 to 13 lit, counted from the base end), lighting a run of
// cells from the base end by a Level of 0 to 256. A change of level redraws at once.
#pragma once

#include "Controls.h"
#include "ImageList.h"
#include "LevelCells.h"

class TGlyphLevelBox : public TCustomControl {
 public:
  TGlyphLevelBox();

  // Plain settings: writing them repaints nothing.
  bool Inverse() const { return FInverse; }
  void SetInverse(bool on) { FInverse = on; }
  bool Horizontal() const { return FHorizontal; }
  void SetHorizontal(bool on) { FHorizontal = on; }
  // Not owned; writing it repaints nothing.
  TImageList* GlyphList() const { return FGlyphList; }
  void SetGlyphList(TImageList* list) { FGlyphList = list; }

  int Level() const { return FLevel; }
  // Clamped to 0 to 256; a changed level draws the cells at once, an unchanged one nothing.
  void SetLevel(int level);

 protected:
  void Paint() override;
  bool WMEraseBkgnd(TCanvas& dc) override;

 private:
  void DrawCells(TCanvas& canvas) const;

  bool FInverse = false;
  bool FHorizontal = false;
  TImageList* FGlyphList = nullptr;
  int FLevel = 0;
};
