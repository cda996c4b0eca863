// TBitmap: storage, format and transparency handling, and the bitmap's own canvas.
#include "Bitmap.h"

#include <algorithm>

TBitmap::TBitmap() { Rebind(); }

TBitmap::TBitmap(int width, int height, TPixelFormat format) : format_(format) {
  SetSize(width, height);
}

// Assign rebinds the canvas to this bitmap's own pixels; a memberwise copy would leave it drawing
// on the other's.
TBitmap::TBitmap(const TBitmap& other) { Assign(other); }

TBitmap& TBitmap::operator=(const TBitmap& other) {
  if (this != &other) Assign(other);
  return *this;
}

// The canvas holds a raw pointer into pixels_, so this must run after every change of storage or
// size. It replaces the canvas, hence the saving and restoring of pen, brush and position.
void TBitmap::Rebind() {
  TSurface s;
  s.pixels = pixels_.empty() ? nullptr : pixels_.data();
  s.width = width_;
  s.height = height_;
  s.stride = width_;
  const TPen pen = canvas_.Pen;
  const TBrush brush = canvas_.Brush;
  const TPoint pos = canvas_.PenPos();
  canvas_ = TCanvas(s, TPoint{}, TRect{0, 0, width_, height_});
  canvas_.Pen = pen;
  canvas_.Brush = brush;
  canvas_.MoveTo(pos.X, pos.Y);
}

void TBitmap::SetSize(int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (width == width_ && height == height_ && !(pixels_.empty() && width * height > 0)) return;
  // New area starts as opaque black. The overlap keeps its top left part: going from 4x4 to 6x2
  // keeps 4x2 pixels.
  std::vector<uint32_t> next(static_cast<size_t>(width) * static_cast<size_t>(height), 0xFF000000u);
  const int w = std::min(width, width_);
  const int h = std::min(height, height_);
  for (int y = 0; y < h; ++y)
    std::copy(ScanLine(y), ScanLine(y) + w, next.begin() + static_cast<ptrdiff_t>(y) * width);
  // The swap and the new sizes wait until the copy is done, since ScanLine reads the old storage.
  pixels_.swap(next);
  width_ = width;
  height_ = height;
  Rebind();
}

void TBitmap::SetPixelFormat(TPixelFormat format) {
  if (format == format_) return;
  format_ = format;
  // A pf24bit bitmap holds only opaque pixels, so earlier alpha values are lost for good. The
  // storage stays in place and the canvas needs no rebinding.
  if (format == pf24bit)
    for (uint32_t& p : pixels_) p |= 0xFF000000u;
}

void TBitmap::Assign(const TBitmap& other) {
  width_ = other.width_;
  height_ = other.height_;
  format_ = other.format_;
  transparent_ = other.transparent_;
  transparentMode_ = other.transparentMode_;
  transparentColor_ = other.transparentColor_;
  pixels_ = other.pixels_;
  Rebind();
}

TColor TBitmap::TransparentColor() const {
  if (transparentMode_ == TTransparentMode::tmFixed) return transparentColor_;
  if (Empty()) return clBlack;
  // Unless a colour was fixed, the bottom left pixel decides, read afresh on each call, so
  // painting over it changes the transparent colour.
  return Pixel(0, height_ - 1) & 0xFFFFFFu;
}

void TBitmap::SetTransparentColor(TColor colour) {
  transparentColor_ = colour & 0xFFFFFFu;
  transparentMode_ = TTransparentMode::tmFixed;
}

TColor TBitmap::Pixel(int x, int y) const {
  // Outside the bitmap the result is 0, alpha included, so Alpha gives 0 there as well.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return ScanLine(y)[x];
}

uint8_t TBitmap::Alpha(int x, int y) const { return static_cast<uint8_t>(Pixel(x, y) >> 24); }

void TBitmap::SetPixel(int x, int y, TColor colour, uint8_t alpha) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  // In pf24bit the alpha argument is ignored: 0x80 is stored as 0xFF.
  const uint32_t a = format_ == pf24bit ? 0xFFu : alpha;
  ScanLine(y)[x] = (a << 24) | (colour & 0xFFFFFFu);
}
