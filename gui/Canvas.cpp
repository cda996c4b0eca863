// TCanvas: pen lines (thin lines stepped as the original platform's, wide ones as round-ended
// strokes), fills, and bitmap drawing opaque, by transparent colour, or through a mask.
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Bitmap.h"

TCanvas::TCanvas(const TSurface& surface, TPoint origin, const TRect& clip)
    : surface_(surface),
      origin_(origin),
      clip_(clip.Intersect(TRect{0, 0, surface.width, surface.height})) {}

bool TCanvas::Drawable(int sx, int sy) const {
  if (!surface_.pixels || !clip_.Contains(TPoint{sx, sy})) return false;
  return !surface_.ownerMap ||
         surface_.ownerMap[static_cast<ptrdiff_t>(sy) * surface_.stride + sx] == surface_.owner;
}

void TCanvas::Plot(int sx, int sy, TColor colour, TPenMode mode) {
  if (!Drawable(sx, sy)) return;
  uint32_t& d = surface_.pixels[static_cast<ptrdiff_t>(sy) * surface_.stride + sx];
  const uint32_t c = colour & 0xFFFFFFu;
  switch (mode) {
    case pmCopy: d = 0xFF000000u | c; break;
    case pmMask: d = (d & 0xFF000000u) | (d & c); break;
    case pmMerge: d = d | c; break;
  }
}

void TCanvas::LineTo(int x, int y) {
  const TPoint to{x, y};
  if (Pen.Width <= 1)
    ThinLine(penPos_, to);
  else
    WideLine(penPos_, to);
  penPos_ = to;
}

// Steps along the major axis one pixel at a time, choosing the minor coordinate nearest to the
// exact line, and stops before the end point so that joined lines do not overlap.
void TCanvas::ThinLine(TPoint from, TPoint to) {
  const int dx = std::abs(to.X - from.X);
  const int dy = std::abs(to.Y - from.Y);
  const int sx = from.X < to.X ? 1 : -1;
  const int sy = from.Y < to.Y ? 1 : -1;
  int err = dx - dy;
  int x = from.X;
  int y = from.Y;
  while (x != to.X || y != to.Y) {
    Plot(x + origin_.X, y + origin_.Y, Pen.Color, Pen.Mode);
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

// Every pixel whose centre lies within half the pen width of the segment, each exactly once,
// so that the mask and merge modes apply once per pixel.
void TCanvas::WideLine(TPoint from, TPoint to) {
  const double half = Pen.Width / 2.0;
  // An odd width is centred on the pixel centres, an even one on the pixel edges.
  const double bias = (Pen.Width % 2 != 0) ? 0.5 : 0.0;
  const double ax = from.X + bias, ay = from.Y + bias;
  const double bx = to.X + bias, by = to.Y + bias;
  const double vx = bx - ax, vy = by - ay;
  const double len2 = vx * vx + vy * vy;
  // The stroke's box, cut to what the canvas may draw on, so long strokes cost only their
  // visible part.
  const TRect visible = ClipRect();
  const int x0 = std::max(static_cast<int>(std::floor(std::min(ax, bx) - half)) - 1, visible.Left);
  const int x1 = std::min(static_cast<int>(std::ceil(std::max(ax, bx) + half)) + 1, visible.Right - 1);
  const int y0 = std::max(static_cast<int>(std::floor(std::min(ay, by) - half)) - 1, visible.Top);
  const int y1 = std::min(static_cast<int>(std::ceil(std::max(ay, by) + half)) + 1, visible.Bottom - 1);
  const double limit = half * half + 1e-9;
  for (int py = y0; py <= y1; ++py) {
    for (int px = x0; px <= x1; ++px) {
      const double cx = px + 0.5 - ax, cy = py + 0.5 - ay;
      double t = len2 > 0 ? (cx * vx + cy * vy) / len2 : 0.0;
      t = std::clamp(t, 0.0, 1.0);
      const double ex = cx - t * vx, ey = cy - t * vy;
      if (ex * ex + ey * ey <= limit) Plot(px + origin_.X, py + origin_.Y, Pen.Color, Pen.Mode);
    }
  }
}

void TCanvas::Draw(int x, int y, const TBitmap& bitmap) {
  if (bitmap.Empty() || !surface_.pixels) return;
  const bool keyed = bitmap.Transparent();
  const TColor key = bitmap.TransparentColor();
  const TRect target = TRect::FromSize(x + origin_.X, y + origin_.Y, bitmap.Width(), bitmap.Height())
                           .Intersect(clip_);
  for (int sy = target.Top; sy < target.Bottom; ++sy) {
    const uint32_t* src = bitmap.ScanLine(sy - y - origin_.Y);
    for (int sx = target.Left; sx < target.Right; ++sx) {
      const uint32_t p = src[sx - x - origin_.X];
      if (keyed && (p & 0xFFFFFFu) == key) continue;
      if (Drawable(sx, sy))
        surface_.pixels[static_cast<ptrdiff_t>(sy) * surface_.stride + sx] = 0xFF000000u | p;
    }
  }
}

void TCanvas::DrawMasked(int x, int y, const TBitmap& bitmap, const TRect& from,
                         const uint8_t* mask) {
  const TRect source = from.Intersect(TRect{0, 0, bitmap.Width(), bitmap.Height()});
  if (source.IsEmpty() || !surface_.pixels) return;
  const int dx = x + origin_.X - source.Left;
  const int dy = y + origin_.Y - source.Top;
  const TRect target = source.Offset(dx, dy).Intersect(clip_);
  for (int sy = target.Top; sy < target.Bottom; ++sy) {
    const uint32_t* src = bitmap.ScanLine(sy - dy);
    const uint8_t* m = mask ? mask + static_cast<ptrdiff_t>(sy - dy) * bitmap.Width() : nullptr;
    for (int sx = target.Left; sx < target.Right; ++sx) {
      const uint32_t a = m ? m[sx - dx] : 0xFFu;
      if (a == 0 || !Drawable(sx, sy)) continue;
      uint32_t& d = surface_.pixels[static_cast<ptrdiff_t>(sy) * surface_.stride + sx];
      const uint32_t s = src[sx - dx];
      if (a == 0xFF) {
        d = 0xFF000000u | s;
        continue;
      }
      uint32_t out = 0xFF000000u;
      for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
        out |= ((sc * a + dc * (255 - a) + 127) / 255) << shift;
      }
      d = out;
    }
  }
}

void TCanvas::FillRect(const TRect& rect) {
  const TRect target = rect.Offset(origin_.X, origin_.Y).Intersect(clip_);
  for (int sy = target.Top; sy < target.Bottom; ++sy)
    for (int sx = target.Left; sx < target.Right; ++sx) Plot(sx, sy, Brush.Color, pmCopy);
}

TColor TCanvas::Pixel(int x, int y) const {
  const int sx = x + origin_.X, sy = y + origin_.Y;
  if (!surface_.pixels || !clip_.Contains(TPoint{sx, sy})) return 0;
  return surface_.pixels[static_cast<ptrdiff_t>(sy) * surface_.stride + sx] & 0xFFFFFFu;
}

void TCanvas::SetPixel(int x, int y, TColor colour) {
  Plot(x + origin_.X, y + origin_.Y, colour, pmCopy);
}

TCanvas TCanvas::Narrowed(const TRect& rect) const {
  TCanvas c(surface_, TPoint{origin_.X + rect.Left, origin_.Y + rect.Top},
            rect.Offset(origin_.X, origin_.Y).Intersect(clip_));
  c.Pen = Pen;
  c.Brush = Brush;
  return c;
}
