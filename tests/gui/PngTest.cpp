// PNG files hold the pixels in their places and colours, at 100 % and magnified.
#include <gtest/gtest.h>

#include <png.h>

#include <vector>

#include "GuiTestSupport.h"
#include "Png.h"

namespace {

// Reads a PNG back as 8-bit RGB rows.
std::vector<uint8_t> ReadRgb(const std::string& path, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::vector<uint8_t> rgb;
  // A file that cannot be read as a PNG gives no bytes and leaves width and height as they were,
  // so the caller's size assertion stops the test.
  if (!png_image_begin_read_from_file(&image, path.c_str())) return rgb;
  // Set between the two calls: libpng then converts to three bytes a pixel, and PNG_IMAGE_SIZE
  // counts by this format.
  image.format = PNG_FORMAT_RGB;
  rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) rgb.clear();
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return rgb;
}

}  // namespace

TEST(Png, BitmapAndMagnifiedFormArea) {
  TBitmap b(3, 2);
  b.SetPixel(0, 0, 0xFF0000);
  b.SetPixel(2, 0, 0x0000FF);
  b.SetPixel(1, 1, 0x00FF00);
  const std::string path = guitest::ArtifactPath("png_test_bitmap.png");
  ASSERT_TRUE(WritePng(path, b));
  int w = 0, h = 0;
  std::vector<uint8_t> rgb = ReadRgb(path, w, h);
  ASSERT_EQ(rgb.size(), 18u);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ((std::vector<uint8_t>(rgb.begin(), rgb.begin() + 9)),
            (std::vector<uint8_t>{255, 0, 0, 0, 0, 0, 0, 0, 255}));
  // Row 1 starts at byte 9, its pixel 1 at byte 12, and green is the second byte of a pixel.
  EXPECT_EQ(rgb[12 + 1], 255);

  guitest::Panel panel(4, 4, 0x102030);
  panel.Show();
  const std::string big = guitest::ArtifactPath("png_test_form.png");
  // Right and bottom edges are exclusive: 2 by 2 pixels, tripled to 6 by 6, make 108 bytes, the
  // last pixel at 105 to 107.
  ASSERT_TRUE(WritePng(big, panel.form, TRect{1, 1, 3, 3}, 3));
  rgb = ReadRgb(big, w, h);
  EXPECT_EQ(w, 6);
  EXPECT_EQ(h, 6);
  ASSERT_EQ(rgb.size(), 108u);
  EXPECT_EQ(rgb[105], 0x10);
  EXPECT_EQ(rgb[107], 0x30);
  EXPECT_FALSE(WritePng(guitest::ArtifactPath("png_test_empty.png"), TBitmap()));
}
