// TGlyphImageList: a windowless indicator showing image ImageIndex of an image list at its
// top-left corner, transparently over its parent's drawing (the gate's state lamp).
#pragma once

#include "Controls.h"
#include "ImageList.h"

class TGlyphImageList : public TGraphicControl {
 public:
  TGlyphImageList() {
    SetControlStyle(csCaptureMouse | csDesignInteractive | csClickEvents);
    FTransparent = false;
  }

  int ImageIndex() const { return FImageIndex; }
  // Stored without a range check; an index the list does not hold draws nothing.
  void SetImageIndex(int index) {
    FImageIndex = index;
    Invalidate();
  }
  // Not owned.
  TImageList* GlyphList() const { return FGlyphList; }
  void SetGlyphList(TImageList* list) {
    FGlyphList = list;
    Invalidate();
  }
  // A plain setting; drawing does not depend on it.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool on) { FTransparent = on; }

  TNotifyEvent OnChange;  // kept for panels; the control never raises it

 protected:
  void Paint() override {
    if (FGlyphList) FGlyphList->Draw(Canvas(), 0, 0, FImageIndex, dsTransparent);
  }

 private:
  int FImageIndex = 0;
  TImageList* FGlyphList = nullptr;
  bool FTransparent = false;
};
