// The level box's arithmetic, apart from drawing: how many of its seven cells a level lights,
// and which image each slot shows.
#pragma once

#include <algorithm>

namespace glyph {

constexpr int kLevelCells = 7;
constexpr int kCellPitch = 13;  // pixels from one cell to the next, whatever the control's size
constexpr int kLevelMax = 256;

inline int ClampLevel(int level) { return std::clamp(level, 0, kLevelMax); }

// Lit cells for a level of 0 to 256: 7 minus the unlit count ((256 - level) x 7) div 255.
inline int LitCells(int level) {
  const int unlit = std::clamp(((kLevelMax - level) * kLevelCells) / 255, 0, kLevelCells);
  return kLevelCells - unlit;
}

// The image of slot k (0 at the top or left): cell j counted from the base end (the bottom or
// right, or the top or left when inverse) shows image 7 + j when lit and image j when not.
inline int CellImage(int slot, int lit, bool inverse) {
  const int j = inverse ? slot : kLevelCells - 1 - slot;
  return j < lit ? kLevelCells + j : j;
}

}  // namespace glyph
