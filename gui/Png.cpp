// PNG writing through the system's libpng.
#include "Png.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "Forms.h"

namespace {

// Turns pixels held in memory into PNG files. The public overloads choose a bitmap or a form's
// frame buffer, an area and a scale; WriteArea clips that area and magnifies it into tightly
// packed 8-bit samples, and WriteRows hands those to libpng row by row. Either stage can answer
// false: for an empty area, a scale below 1, a file that can't be opened or a libpng error.
bool WriteRows(const std::string& path, int width, int height, bool alpha,
               const std::vector<uint8_t>& data) {
  if (width <= 0 || height <= 0) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  // On an error libpng jumps back here with a non-zero value, which skips the block and leaves ok
  // false; the cleanup below therefore runs on both paths.
  if (png && info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t rowBytes = static_cast<size_t>(width) * (alpha ? 4 : 3);
    for (int y = 0; y < height; ++y)
      png_write_row(png, const_cast<png_bytep>(data.data() + static_cast<size_t>(y) * rowBytes));
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  std::fclose(file);
  return ok;
}

bool WriteArea(const std::string& path, const TBitmap& bitmap, const TRect& area, int scale,
               bool alpha) {
  const TRect a = area.Intersect(TRect{0, 0, bitmap.Width(), bitmap.Height()});
  if (a.IsEmpty() || scale < 1) return false;
  const int w = a.Width() * scale, h = a.Height() * scale;
  std::vector<uint8_t> data;
  data.reserve(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Integer division repeats each source pixel scale times in both directions: at scale 3, x =
      // 0 to 2 read column a.Left and x = 3 reads a.Left + 1.
      const uint32_t p = bitmap.Pixel(a.Left + x / scale, a.Top + y / scale);
      data.push_back(RedOf(p));
      data.push_back(GreenOf(p));
      data.push_back(BlueOf(p));
      if (alpha) data.push_back(static_cast<uint8_t>(p >> 24));
    }
  }
  return WriteRows(path, w, h, alpha, data);
}

}  // namespace

bool WritePng(const std::string& path, const TBitmap& bitmap) {
  return WriteArea(path, bitmap, TRect{0, 0, bitmap.Width(), bitmap.Height()}, 1,
                   bitmap.PixelFormat() == pf32bit);
}

bool WritePng(const std::string& path, const TForm& form) {
  const TBitmap& frame = form.FrameBitmap();
  return WriteArea(path, frame, TRect{0, 0, frame.Width(), frame.Height()}, 1, false);
}

bool WritePng(const std::string& path, const TForm& form, const TRect& area, int scale) {
  return WriteArea(path, form.FrameBitmap(), area, scale, false);
}
