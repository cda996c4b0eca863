// Decoding Windows BMP bytes (as the artwork is embedded) into a TBitmap, checking every
// size against the data so that a malformed file gives an empty bitmap and never a crash.
#include <cstdint>

#include "Bitmap.h"

namespace {

uint32_t U16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t U32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

constexpr size_t kFileHeader = 14;
constexpr size_t kInfoHeader = 40;
constexpr int64_t kMaxSide = 16384;  // far above any panel; keeps a hostile header harmless

}  // namespace

bool TBitmap::LoadFromBmp(const uint8_t* data, size_t size) {
  SetSize(0, 0);
  transparent_ = false;
  if (!data || size < kFileHeader + kInfoHeader) return false;
  if (data[0] != 'B' || data[1] != 'M') return false;
  const uint64_t offBits = U32(data + 10);
  const uint8_t* info = data + kFileHeader;
  if (U32(info) != kInfoHeader) return false;
  const int64_t width = I32(info + 4);
  const int64_t rawHeight = I32(info + 8);
  const uint32_t planes = U16(info + 12);
  const uint32_t bits = U16(info + 14);
  const uint32_t compression = U32(info + 16);
  if (planes != 1 || (bits != 24 && bits != 32) || compression != 0) return false;
  const bool topDown = rawHeight < 0;
  const int64_t height = topDown ? -rawHeight : rawHeight;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
  const uint64_t bytesPerPixel = bits / 8;
  const uint64_t stride = (static_cast<uint64_t>(width) * bytesPerPixel + 3) / 4 * 4;
  if (offBits < kFileHeader + kInfoHeader || offBits > size) return false;
  if (stride * static_cast<uint64_t>(height) > size - offBits) return false;

  format_ = bits == 32 ? pf32bit : pf24bit;
  SetSize(static_cast<int>(width), static_cast<int>(height));
  bool anyAlpha = false;
  for (int y = 0; y < height_; ++y) {
    const int64_t row = topDown ? y : height - 1 - y;
    const uint8_t* src = data + offBits + static_cast<uint64_t>(row) * stride;
    uint32_t* dst = ScanLine(y);
    for (int x = 0; x < width_; ++x, src += bytesPerPixel) {
      const uint32_t a = bits == 32 ? src[3] : 0xFFu;
      anyAlpha = anyAlpha || a != 0;
      dst[x] = (a << 24) | (uint32_t(src[2]) << 16) | (uint32_t(src[1]) << 8) | src[0];
    }
  }
  // Most writers leave the fourth byte of a 32-bit BI_RGB file at zero: that is an opaque
  // picture, not an invisible one.
  if (bits == 32 && !anyAlpha)
    for (uint32_t& p : pixels_) p |= 0xFF000000u;
  return true;
}
