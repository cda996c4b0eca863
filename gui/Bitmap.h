// TBitmap: a 24- or 32-bit picture in memory with its canvas, its transparency setting (the
// bottom-left pixel's colour unless fixed) and decoding from Windows BMP bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Canvas.h"
#include "GuiTypes.h"

enum class TPixelFormat { pf24bit, pf32bit };
constexpr TPixelFormat pf24bit = TPixelFormat::pf24bit;
constexpr TPixelFormat pf32bit = TPixelFormat::pf32bit;

enum class TTransparentMode { tmAuto, tmFixed };

class TBitmap {
 public:
  TBitmap();
  TBitmap(int width, int height, TPixelFormat format = pf24bit);
  TBitmap(const TBitmap& other);
  TBitmap& operator=(const TBitmap& other);
  ~TBitmap() = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ <= 0 || height_ <= 0; }
  // New sizes keep the pixels that still fit; new pixels are black.
  void SetSize(int width, int height);
  void SetWidth(int width) { SetSize(width, height_); }
  void SetHeight(int height) { SetSize(width_, height); }

  TPixelFormat PixelFormat() const { return format_; }
  // Going to 24 bits makes every pixel opaque.
  void SetPixelFormat(TPixelFormat format);

  // Copies size, format, pixels and transparency settings.
  void Assign(const TBitmap& other);

  bool Transparent() const { return transparent_; }
  void SetTransparent(bool on) { transparent_ = on; }
  TTransparentMode TransparentMode() const { return transparentMode_; }
  void SetTransparentMode(TTransparentMode mode) { transparentMode_ = mode; }
  // In tmAuto the colour of the bottom-left pixel (clBlack for an empty bitmap).
  TColor TransparentColor() const;
  void SetTransparentColor(TColor colour);  // switches to tmFixed

  // Pixels as 0xAARRGGBB; in 24 bits the alpha byte is always 0xFF. Out-of-range reads give
  // 0 and writes are ignored.
  TColor Pixel(int x, int y) const;
  uint8_t Alpha(int x, int y) const;
  void SetPixel(int x, int y, TColor colour, uint8_t alpha = 0xFF);
  uint32_t* ScanLine(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint32_t* ScanLine(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }

  TCanvas& Canvas() { return canvas_; }

  // Decodes a Windows BMP file held in memory (BITMAPFILEHEADER, a 40-byte BITMAPINFOHEADER,
  // BI_RGB, 24 or 32 bits, rows bottom-up or top-down padded to 4 bytes). Malformed or
  // unsupported data leaves the bitmap empty and answers false; it never reads past size.
  bool LoadFromBmp(const uint8_t* data, size_t size);

 private:
  void Rebind();

  int width_ = 0;
  int height_ = 0;
  TPixelFormat format_ = pf24bit;
  bool transparent_ = false;
  TTransparentMode transparentMode_ = TTransparentMode::tmAuto;
  TColor transparentColor_ = clBlack;
  std::vector<uint32_t> pixels_;
  TCanvas canvas_;
};
