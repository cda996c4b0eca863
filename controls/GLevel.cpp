// TGlyphLevelBox: the level setter's synchronous redraw and the drawing of the seven cells.
#include "GLevel.h"

TGlyphLevelBox::TGlyphLevelBox() {
  FLevel = 0;
  FInverse = false;
  FHorizontal = false;
  FGlyphList = nullptr;
  SetWidth(17);
}

void TGlyphLevelBox::SetLevel(int level) {
  level = glyph::ClampLevel(level);
  if (level == FLevel) return;
  FLevel = level;
  // Drawn now through the window's own device context, not at the next paint.
  TWindowDC dc(*this);
  DrawCells(dc.Canvas());
}

bool TGlyphLevelBox::WMEraseBkgnd(TCanvas&) { return true; }

void TGlyphLevelBox::Paint() { DrawCells(Canvas()); }

void TGlyphLevelBox::DrawCells(TCanvas& canvas) const {
  if (!FGlyphList) return;
  const int lit = glyph::LitCells(FLevel);
  for (int k = 0; k < glyph::kLevelCells; ++k) {
    const int offset = glyph::kCellPitch * k;
    const int x = FHorizontal ? offset : 0;
    const int y = FHorizontal ? 0 : offset;
    FGlyphList->Draw(canvas, x, y, glyph::CellImage(k, lit, FInverse), dsNormal);
  }
}
