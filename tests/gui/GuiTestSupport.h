// Helpers for headless tests of forms and controls: a form placed in a pretend host window,
// input at pixel coordinates through the headless backend, and small synthetic pictures.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Application.h"
#include "Bitmap.h"
#include "Forms.h"
#include "ImageList.h"
#include "backend/headless/Headless.h"

namespace guitest {

// Any unique value stands for the host's window: the headless backend only records it.
inline void* HostWindow() {
  static int host;
  return &host;
}

// A shown panel form of the given size in the pretend host window, and input to it.
class Panel {
 public:
  Panel(int width, int height, TColor colour = 0x404040) : form(HostWindow()) {
    form.SetColor(colour);
    form.SetBounds(0, 0, width, height);
  }
  void Show() {
    form.Show();
    window = headless::ChildOf(HostWindow());
  }
  void Press(int x, int y, TMouseButton b = mbLeft) { headless::Press(window, x, y, b); }
  void MoveTo(int x, int y) { headless::MoveTo(window, x, y); }
  void MoveBy(int dx, int dy) { headless::MoveBy(window, dx, dy); }
  void Release(TMouseButton b = mbLeft) { headless::Release(window, b); }
  void ReleaseAt(int x, int y, TMouseButton b = mbLeft) { headless::ReleaseAt(window, x, y, b); }
  void Click(int x, int y) { headless::Click(window, x, y); }
  void DoubleClick(int x, int y) { headless::DoubleClick(window, x, y); }
  void Key(Word key) { headless::KeyDown(window, key); }
  // What the window shows.
  TColor At(int x, int y) const { return headless::Pixel(window, x, y); }

  TForm form;
  headless::Window* window = nullptr;
};

inline TBitmap Solid(int width, int height, TColor colour) {
  TBitmap b(width, height);
  b.Canvas().Brush.Color = colour;
  b.Canvas().FillRect(TRect{0, 0, width, height});
  return b;
}

// A horizontal strip of images of one colour each, framed by a one-pixel border of frame.
inline TBitmap Strip(int width, int height, const std::vector<TColor>& colours,
                     TColor frame = 0x101010) {
  TBitmap b(width * static_cast<int>(colours.size()), height);
  for (size_t i = 0; i < colours.size(); ++i) {
    const int x0 = static_cast<int>(i) * width;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
        b.SetPixel(x0 + x, y, edge ? frame : colours[i]);
      }
  }
  return b;
}

constexpr TColor kKey = 0xFF00FF;  // transparent key colour of the synthetic knob faces

// A knob face: a shaded disc with a darker rim on the key colour.
inline TBitmap KnobFace(int size) {
  TBitmap b(size, size);
  const double c = size / 2.0, r = size / 2.0 - 3.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double dx = x + 0.5 - c, dy = y + 0.5 - c;
      const double d2 = dx * dx + dy * dy;
      TColor colour = kKey;
      if (d2 <= r * r) {
        const int shade = 150 - static_cast<int>((dx + dy) * 1.2);
        const uint8_t g = static_cast<uint8_t>(shade < 60 ? 60 : (shade > 220 ? 220 : shade));
        colour = d2 >= (r - 2) * (r - 2) ? RGBColor(40, 40, 44) : RGBColor(g, g, static_cast<uint8_t>(g + 10 > 255 ? 255 : g + 10));
      }
      b.SetPixel(x, y, colour);
    }
  return b;
}

// Where pictures to look at go: $FX_ARTIFACT_DIR, or the working folder.
inline std::string ArtifactPath(const std::string& name) {
  const char* dir = std::getenv("FX_ARTIFACT_DIR");
  std::string base = dir && *dir ? dir : ".";
  std::error_code ignored;
  std::filesystem::create_directories(base, ignored);
  return base + "/" + name;
}

}  // namespace guitest
