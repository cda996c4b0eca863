// The knob's stroke geometry: the angle in single precision, offsets rounded half to even,
// integer divisions truncating toward zero.
#include "KnobGeometry.h"

#include <cmath>

#include "Rounding.h"

namespace glyph {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr TColor kShadow = 0x808080;
constexpr TColor kDarkMark = 0xF5F5F5;   // masked: takes a little off every channel
constexpr TColor kLightMark = 0x080808;  // merged: adds a little to every channel

int Off(double v) { return static_cast<int>(NearestEven(v)); }

}  // namespace

std::array<KnobStroke, 8> KnobStrokes(const KnobLook& k) {
  const int cx = k.width / 2;
  const int cy = k.height / 2;
  const float a = static_cast<float>(k.rangeAngle * kPi / 180.0);
  const float c = static_cast<float>(kPi / 2 - (2 * kPi - static_cast<double>(a)) / 2);
  const double position = static_cast<double>(static_cast<int64_t>(k.value) - k.min) /
                          static_cast<double>(static_cast<int64_t>(k.max) - k.min);
  const float theta = static_cast<float>(position * a - c);
  const int r1 = (k.width * 20) / 64;
  const int r2 = (k.width * 190) / 64;
  const double t = theta;
  const int px = Off(std::cos(t) * r1);
  const int py = Off(std::sin(t) * r1);
  const int qx = Off(std::cos(t - kPi / 2) * r2);
  const int qy = Off(std::sin(t - kPi / 2) * r2);

  const TColor core = k.focused ? clBlack : (k.enabled ? 0xC0C0C0 : 0x9F9F9F);
  const TColor highlight = k.focused ? clBlack : (k.enabled ? 0xFFFFFF : 0xAFAFAF);
  const TPoint tail{cx - (6 * px) / 5, cy - (6 * py) / 5};
  const TPoint tip{cx - (2 * px) / 5, cy - (2 * py) / 5};
  // A mark across the axis, centred at n/5 of r1 on the side opposite the pointer, reaching
  // r2 / d to either side.
  auto mark = [&](int n, int d, TPenMode mode, TColor colour) {
    const TPoint at{cx + (n * px) / 5, cy + (n * py) / 5};
    return KnobStroke{2, mode, colour, TPoint{at.X - qx / d, at.Y - qy / d},
                      TPoint{at.X + qx / d, at.Y + qy / d}};
  };
  return {{
      {4, pmCopy, kShadow, tail, tip},
      {2, pmCopy, core, tail, tip},
      {1, pmCopy, highlight, tail, tip},
      mark(0, 10, pmMask, kDarkMark),
      mark(2, 11, pmMask, kDarkMark),
      mark(4, 20, pmMask, kDarkMark),
      mark(1, 10, pmMerge, kLightMark),
      mark(3, 15, pmMerge, kLightMark),
  }};
}

}  // namespace glyph
