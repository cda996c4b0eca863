// Decoding BMP bytes: the supported layouts read right, and malformed data gives an empty
// bitmap instead of a crash or a read past the data.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "Bitmap.h"

namespace {

void Put16(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  v[at] = static_cast<uint8_t>(x);
  v[at + 1] = static_cast<uint8_t>(x >> 8);
}
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

// A 3 x 2 file whose pixel (x, y) (y from the top) is (r, g, b) = (10x + y, 100 + y, 200), alpha
// 17 + x for 32 bits (or 0 when zeroAlpha).
std::vector<uint8_t> MakeBmp(int bits, bool topDown, bool zeroAlpha = false) {
  const int w = 3, h = 2, bpp = bits / 8;
  const int stride = (w * bpp + 3) / 4 * 4;
  std::vector<uint8_t> v(54 + static_cast<size_t>(stride) * h, 0);
  v[0] = 'B';
  v[1] = 'M';
  Put32(v, 2, static_cast<uint32_t>(v.size()));
  Put32(v, 10, 54);
  Put32(v, 14, 40);
  Put32(v, 18, w);
  Put32(v, 22, static_cast<uint32_t>(topDown ? -h : h));
  Put16(v, 26, 1);
  Put16(v, 28, static_cast<uint32_t>(bits));
  for (int row = 0; row < h; ++row) {
    const int y = topDown ? row : h - 1 - row;
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &v[54 + static_cast<size_t>(row) * stride + static_cast<size_t>(x) * bpp];
      p[0] = 200;
      p[1] = static_cast<uint8_t>(100 + y);
      p[2] = static_cast<uint8_t>(10 * x + y);
      if (bpp == 4) p[3] = zeroAlpha ? 0 : static_cast<uint8_t>(17 + x);
    }
  }
  return v;
}

}  // namespace

// Every supported layout lands pixel (x, y) at the same place, with its alpha where it has one.
TEST(BmpDecode, ReadsEverySupportedLayout) {
  struct Case {
    int bits;
    bool topDown;
    bool zeroAlpha;
    TPixelFormat format;
  } cases[] = {{24, false, false, pf24bit},
               {24, true, false, pf24bit},
               {32, false, false, pf32bit},
               {32, false, true, pf32bit}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, top-down " << c.topDown);
    const std::vector<uint8_t> file = MakeBmp(c.bits, c.topDown, c.zeroAlpha);
    TBitmap b;
    ASSERT_TRUE(b.LoadFromBmp(file.data(), file.size()));
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Height(), 2);
    EXPECT_EQ(b.PixelFormat(), c.format);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x) {
        EXPECT_EQ(b.Pixel(x, y) & 0xFFFFFFu, RGBColor(static_cast<uint8_t>(10 * x + y), static_cast<uint8_t>(100 + y), 200));
        const int alpha = c.bits == 24 || c.zeroAlpha ? 255 : 17 + x;
        EXPECT_EQ(b.Alpha(x, y), alpha);
      }
  }
}

// Each kind of damage leaves an empty bitmap and answers false.
TEST(BmpDecode, MalformedDataGivesAnEmptyBitmap) {
  const std::vector<uint8_t> good = MakeBmp(24, false);
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  } cases[] = {
      {"truncated pixels", [](auto& v) { v.resize(v.size() - 1); }},
      {"truncated header", [](auto& v) { v.resize(40); }},
      {"no data", [](auto& v) { v.clear(); }},
      {"bad magic", [](auto& v) { v[0] = 'X'; }},
      {"core header", [](auto& v) { Put32(v, 14, 12); }},
      {"16 bits", [](auto& v) { Put16(v, 28, 16); }},
      {"compressed", [](auto& v) { Put32(v, 30, 1); }},
      {"two planes", [](auto& v) { Put16(v, 26, 2); }},
      {"zero width", [](auto& v) { Put32(v, 18, 0); }},
      {"negative width", [](auto& v) { Put32(v, 18, static_cast<uint32_t>(-3)); }},
      {"huge height", [](auto& v) { Put32(v, 22, 0x7FFFFFFF); }},
      {"most negative height", [](auto& v) { Put32(v, 22, 0x80000000u); }},
      {"pixels past the end", [](auto& v) { Put32(v, 10, static_cast<uint32_t>(v.size())); }},
      {"pixels inside the header", [](auto& v) { Put32(v, 10, 20); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> file = good;
    c.damage(file);
    TBitmap b(5, 5);
    EXPECT_FALSE(b.LoadFromBmp(file.data(), file.size()));
    EXPECT_TRUE(b.Empty());
  }
  TBitmap b;
  EXPECT_FALSE(b.LoadFromBmp(nullptr, 100));
}
