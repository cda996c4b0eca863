// TCanvas: drawing into a pixel surface (a bitmap, or a window's part of a form's frame
// buffer) with a pen for lines, a brush for fills, and bitmap drawing, clipped to a rectangle
// and optionally to the pixels one window owns.
#pragma once

#include <cstdint>

#include "GuiTypes.h"

class TBitmap;

// Copy sets the pen colour; mask keeps pen AND image; merge makes pen OR image.
enum class TPenMode { pmCopy, pmMask, pmMerge };
constexpr TPenMode pmCopy = TPenMode::pmCopy;
constexpr TPenMode pmMask = TPenMode::pmMask;
constexpr TPenMode pmMerge = TPenMode::pmMerge;

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenMode Mode = pmCopy;
};

struct TBrush {
  TColor Color = clWhite;
};

// Where a canvas draws: rows of 0xAARRGGBB pixels, and who may be drawn on (see OwnerMap).
struct TSurface {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;  // in pixels
  // For a form's frame buffer: one entry per pixel naming the window that owns it, so that a
  // window draws only where it is visible (its shape, minus the windows above it).
  const void* const* ownerMap = nullptr;
  const void* owner = nullptr;
};

class TCanvas {
 public:
  TCanvas() = default;
  // Draws on the surface with the canvas's (0, 0) at origin, inside clip (surface pixels).
  TCanvas(const TSurface& surface, TPoint origin, const TRect& clip);

  TPen Pen;
  TBrush Brush;

  TPoint PenPos() const { return penPos_; }
  void MoveTo(int x, int y) { penPos_ = TPoint{x, y}; }
  // A one-pixel pen draws from the pen position up to, not including, the end point; a wider
  // pen covers the pixels whose centres lie within half its width of the segment (round ends),
  // an even width lying on the pixel edges so that it spans exactly that many pixels.
  void LineTo(int x, int y);

  // Draws the bitmap with its top-left corner at (x, y): opaque, or leaving the pixels of its
  // transparent colour out when the bitmap is Transparent.
  void Draw(int x, int y, const TBitmap& bitmap);
  // Draws the image rectangle `from` of the bitmap at (x, y) through a coverage mask (one byte
  // a pixel of the bitmap, 0 transparent to 255 opaque); mask nullptr draws it opaque.
  void DrawMasked(int x, int y, const TBitmap& bitmap, const TRect& from, const uint8_t* mask);
  void FillRect(const TRect& rect);  // with the brush colour

  TColor Pixel(int x, int y) const;  // $RRGGBB, 0 where the canvas cannot draw
  void SetPixel(int x, int y, TColor colour);

  // A canvas on the same surface whose (0, 0) lies at rect's top-left corner (canvas
  // coordinates) and which draws only inside rect and inside this canvas's clip.
  TCanvas Narrowed(const TRect& rect) const;

  // The clipping rectangle in canvas coordinates.
  TRect ClipRect() const { return clip_.Offset(-origin_.X, -origin_.Y); }
  bool Valid() const { return surface_.pixels != nullptr; }

 private:
  friend class TBitmap;
  bool Drawable(int sx, int sy) const;
  void Plot(int sx, int sy, TColor colour, TPenMode mode);
  void ThinLine(TPoint from, TPoint to);
  void WideLine(TPoint from, TPoint to);

  TSurface surface_;
  TPoint origin_;
  TRect clip_;
  TPoint penPos_;
};
