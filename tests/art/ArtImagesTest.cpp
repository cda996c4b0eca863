// The embedded pictures: BMP headers, sizes and image counts as the panels need them, and
// pictures that meet their backgrounds without a visible seam or a wrongly keyed pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ArtImages.h"

namespace {

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::uint32_t Le(const unsigned char* p, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// A reader of the one BMP layout we embed; pixel (x, y) counts y from the top.
struct Bmp {
  explicit Bmp(const art::ArtImage& image) : d(image.data) {
    width = static_cast<int>(Le(d + 18, 4));
    height = static_cast<int>(Le(d + 22, 4));
    stride = (width * 3 + 3) / 4 * 4;
  }
  Rgb At(int x, int y) const {
    const unsigned char* p = d + 54 + static_cast<std::size_t>(height - 1 - y) * stride + x * 3;
    return {p[2], p[1], p[0]};
  }
  // Pixel (x, y) of image i of the strip.
  Rgb At(int i, int x, int y, int imageWidth) const { return At(i * imageWidth + x, y); }
  const unsigned char* d;
  int width = 0, height = 0, stride = 0;
};

struct Expected {
  const char* name;
  const art::ArtImage& image;
  int width, height, count;
};

// Sizes and counts of the image lists and pictures the four panels use.
const Expected kTable[] = {
    {"flanger_background", art::flanger_background, 567, 198, 1},
    {"rotary_background", art::rotary_background, 567, 198, 1},
    {"compressor_background", art::compressor_background, 567, 198, 1},
    {"gate_background", art::gate_background, 567, 99, 1},
    {"knob_44", art::knob_44, 44, 44, 1},
    {"program_knob_60", art::program_knob_60, 60, 60, 1},
    {"bypass_switch", art::bypass_switch, 28, 44, 3},
    {"sync_switch", art::sync_switch, 40, 16, 2},
    {"mode_switch", art::mode_switch, 40, 15, 2},
    {"meter_cells", art::meter_cells, 13, 13, 14},
    {"reduction_meter_cells", art::reduction_meter_cells, 13, 13, 14},
    {"gate_lamp", art::gate_lamp, 13, 13, 4},
    {"flanger_program_captions", art::flanger_program_captions, 170, 18, 10},
    {"rotary_program_captions", art::rotary_program_captions, 176, 20, 10},
    {"flanger_about", art::flanger_about, 340, 340, 1},
    {"rotary_about", art::rotary_about, 340, 340, 1},
    {"compressor_about", art::compressor_about, 340, 340, 1},
    {"gate_about", art::gate_about, 340, 340, 1},
};

TEST(ArtImages, HeadersSizesAndCountsMatchTheTable) {
  for (const Expected& e : kTable) {
    SCOPED_TRACE(e.name);
    const art::ArtImage& a = e.image;
    EXPECT_EQ(a.imageWidth, e.width);
    EXPECT_EQ(a.imageHeight, e.height);
    EXPECT_EQ(a.imageCount, e.count);
    ASSERT_GE(a.size, 54u);
    const unsigned char* d = a.data;
    const std::uint32_t stride = (static_cast<std::uint32_t>(e.width * e.count) * 3 + 3) / 4 * 4;
    EXPECT_EQ(d[0], 'B');
    EXPECT_EQ(d[1], 'M');
    EXPECT_EQ(Le(d + 2, 4), a.size);                       // file size
    EXPECT_EQ(Le(d + 10, 4), 54u);                         // pixels right after both headers
    EXPECT_EQ(Le(d + 14, 4), 40u);                         // BITMAPINFOHEADER
    EXPECT_EQ(Le(d + 18, 4), static_cast<std::uint32_t>(e.width * e.count));
    EXPECT_EQ(Le(d + 22, 4), static_cast<std::uint32_t>(e.height));  // positive: bottom-up
    EXPECT_EQ(Le(d + 26, 2), 1u);                          // planes
    EXPECT_EQ(Le(d + 28, 2), 24u);                         // bits per pixel
    EXPECT_EQ(Le(d + 30, 4), 0u);                          // BI_RGB
    EXPECT_EQ(Le(d + 34, 4), stride * static_cast<std::uint32_t>(e.height));
    EXPECT_EQ(a.size, 54u + stride * static_cast<std::uint32_t>(e.height));
  }
}

// A picture drawn opaque at (left, top), of which the control shows width x height pixels:
// its outermost pixels must be the background's own, or the control shows a box around it.
struct Placement {
  const char* what;
  const art::ArtImage& background;
  const art::ArtImage& picture;
  int left, top, width, height;
};

TEST(ArtImages, OpaquePicturesMeetTheirBackgroundsWithoutSeam) {
  const Placement kPlacements[] = {
      {"flanger bypass", art::flanger_background, art::bypass_switch, 22, 17, 28, 44},
      {"rotary bypass (shows 25 x 41)", art::rotary_background, art::bypass_switch, 22, 17, 25, 41},
      {"compressor bypass", art::compressor_background, art::bypass_switch, 24, 16, 28, 44},
      {"gate bypass", art::gate_background, art::bypass_switch, 22, 3, 28, 44},
      {"flanger sync", art::flanger_background, art::sync_switch, 513, 34, 40, 16},
      {"compressor Lin (shows 39 columns)", art::compressor_background, art::mode_switch, 335, 143, 39, 15},
      {"compressor Exp", art::compressor_background, art::mode_switch, 407, 143, 40, 15},
  };
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.what);
    const Bmp bg(p.background), pic(p.picture);
    for (int i = 0; i < p.picture.imageCount; ++i) {
      for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
          if (x != 0 && y != 0 && x != p.width - 1 && y != p.height - 1) continue;
          ASSERT_EQ(pic.At(i, x, y, p.picture.imageWidth), bg.At(p.left + x, p.top + y))
              << "image " << i << " at " << x << ", " << y;
        }
      }
    }
  }
}

// Meter cells are drawn at a 13-pixel pitch from the top of each box and clipped to it;
// every cell, lit or not, must meet the well the background paints there.
TEST(ArtImages, MeterCellsMeetEveryMeterWell) {
  struct Meter {
    const char* what;
    const art::ArtImage& background;
    const art::ArtImage& cells;
    int left, top, height;
  };
  const Meter kMeters[] = {
      {"flanger input", art::flanger_background, art::meter_cells, 138, 102, 89},
      {"rotary input", art::rotary_background, art::meter_cells, 138, 102, 91},
      {"compressor in", art::compressor_background, art::meter_cells, 134, 102, 89},
      {"compressor out", art::compressor_background, art::meter_cells, 205, 102, 89},
      {"compressor reduction", art::compressor_background, art::reduction_meter_cells, 276, 102, 89},
      {"gate input", art::gate_background, art::meter_cells, 122, 4, 91},
  };
  for (const Meter& m : kMeters) {
    SCOPED_TRACE(m.what);
    const Bmp bg(m.background), cells(m.cells);
    for (int slot = 0; slot < 7; ++slot) {
      for (int i = 0; i < 14; ++i) {
        for (int t = 0; t < 13; ++t) {
          const int edge[4][2] = {{t, 0}, {t, 12}, {0, t}, {12, t}};
          for (const auto& xy : edge) {
            const int x = xy[0], y = xy[1];
            if (slot * 13 + y >= m.height) continue;
            ASSERT_EQ(cells.At(i, x, y, 13), bg.At(m.left + x, m.top + slot * 13 + y))
                << "slot " << slot << " image " << i;
          }
        }
      }
    }
  }
}

// Knob faces are drawn keyed on their bottom-left pixel and clipped to the knob's ellipse:
// no pixel inside the ellipse may be the key, and along the ellipse's hard edge the face
// must match the socket the background paints, so the clip shows no step.
TEST(ArtImages, KnobFacesAreKeyedOnlyOutsideTheirShapeAndMeetTheirSockets) {
  struct Knob {
    const char* what;
    const art::ArtImage& background;
    const art::ArtImage& face;
    int left, top, margin;
  };
  const Knob kKnobs[] = {
      {"flanger Mix", art::flanger_background, art::knob_44, 85, 19, 4},
      {"flanger Rate", art::flanger_background, art::knob_44, 437, 19, 4},
      {"flanger program", art::flanger_background, art::program_knob_60, 402, 115, 4},
      {"rotary Vibrato", art::rotary_background, art::knob_44, 155, 19, 4},
      {"rotary program", art::rotary_background, art::program_knob_60, 402, 115, 3},
      {"compressor Gain", art::compressor_background, art::knob_44, 154, 19, 4},
      {"compressor Release", art::compressor_background, art::knob_44, 437, 19, 4},
      {"gate Threshold", art::gate_background, art::knob_44, 223, 20, 4},
      {"gate Gain", art::gate_background, art::knob_44, 152, 20, 4},
  };
  for (const Knob& k : kKnobs) {
    SCOPED_TRACE(k.what);
    const Bmp bg(k.background), face(k.face);
    const int size = k.face.imageWidth;
    const Rgb key = face.At(0, size - 1);
    const double c = size / 2.0, r = size / 2.0 - k.margin;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const double d = std::hypot(x + 0.5 - c, y + 0.5 - c);
        if (d > r) continue;
        const Rgb f = face.At(x, y);
        ASSERT_FALSE(f == key) << x << ", " << y;
        if (d > r - 1.0) {
          const Rgb b = bg.At(k.left + x, k.top + y);
          EXPECT_LE(std::abs(f.r - b.r) + std::abs(f.g - b.g) + std::abs(f.b - b.b), 12) << x << ", " << y;
        }
      }
    }
  }
}

// The gate lamp is drawn keyed: the lamp itself never uses the key colour, and its glow
// ends inside the image, whose edge is key all round, so no square shows around it.
TEST(ArtImages, GateLampIsKeyedOnlyAroundTheLamp) {
  const Bmp lamp(art::gate_lamp);
  for (int i = 0; i < 4; ++i) {
    const Rgb key = lamp.At(i, 0, 12, 13);
    for (int y = 0; y < 13; ++y) {
      for (int x = 0; x < 13; ++x) {
        const bool edge = x == 0 || y == 0 || x == 12 || y == 12;
        if (edge) {
          EXPECT_EQ(lamp.At(i, x, y, 13), key) << i << ": " << x << ", " << y;
        }
        if (std::hypot(x + 0.5 - 6.5, y + 0.5 - 6.5) <= 5.0) {
          EXPECT_FALSE(lamp.At(i, x, y, 13) == key) << i << ": " << x << ", " << y;
        }
      }
    }
  }
}

}  // namespace
