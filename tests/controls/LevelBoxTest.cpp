// The level box: lit cells by level, which image each slot shows with and without Inverse and
// Horizontal, the 13-pixel pitch with clipping, and the synchronous redraw on change only.
#include <gtest/gtest.h>

#include <vector>

#include "GLevel.h"
#include "GuiTestSupport.h"

namespace {

constexpr TColor kPanel = 0x303030;
constexpr int kLeft = 20, kTop = 10;

// Image i of the strip is one colour that names it.
TColor ImageColour(int i) { return RGBColor(static_cast<uint8_t>(10 + 10 * i), 0x40, 0x80); }

struct MeterOnPanel {
  MeterOnPanel(int width, int height, bool inverse = false, bool horizontal = false,
               bool withCells = true)
      : panel(140, 120, kPanel), cells(13, 13) {
    std::vector<TColor> colours;
    for (int i = 0; i < 14; ++i) colours.push_back(ImageColour(i));
    cells.AddStrip(guitest::Strip(13, 13, colours, ImageColour(0) ^ 0x000001), 14);
    box.SetParent(&panel.form);
    box.SetBounds(kLeft, kTop, width, height);
    box.SetInverse(inverse);
    box.SetHorizontal(horizontal);
    if (withCells) box.SetGlyphList(&cells);
    panel.Show();
  }
  // The image slot k shows, read at the slot's centre; -1 for anything else.
  int SlotImage(int k) const {
    const bool h = box.Horizontal();
    const TColor c = panel.At(kLeft + (h ? 13 * k : 0) + 6, kTop + (h ? 0 : 13 * k) + 6);
    for (int i = 0; i < 14; ++i)
      if (c == ImageColour(i)) return i;
    return -1;
  }
  std::vector<int> Slots() const {
    std::vector<int> s;
    for (int k = 0; k < 7; ++k) s.push_back(SlotImage(k));
    return s;
  }
  guitest::Panel panel;
  TImageList cells;
  TGlyphLevelBox box;
};

}  // namespace

TEST(LevelCells, LitCountByLevel) {
  const struct {
    int level, lit;
  } cases[] = {{0, 0},   {1, 0},   {2, 1},   {37, 1},  {38, 2},  {73, 2},  {74, 3},
               {110, 3}, {111, 4}, {146, 4}, {147, 5}, {183, 5}, {184, 6}, {219, 6},
               {220, 7}, {256, 7}};
  for (const auto& c : cases) EXPECT_EQ(glyph::LitCells(c.level), c.lit) << c.level;
}

// Levels beyond the range are clamped; lit cells run from the base end: the bottom, the top
// with Inverse, the right end when horizontal.
TEST(LevelBox, LitRunFromTheBaseEnd) {
  const struct {
    bool inverse, horizontal;
    int level;
    std::vector<int> slots;
  } cases[] = {
      {false, false, 38, {6, 5, 4, 3, 2, 8, 7}},
      {false, false, 999, {13, 12, 11, 10, 9, 8, 7}},
      {false, false, -5, {6, 5, 4, 3, 2, 1, 0}},
      {true, false, 38, {7, 8, 2, 3, 4, 5, 6}},
      {false, true, 74, {6, 5, 4, 3, 9, 8, 7}},
      {true, true, 74, {7, 8, 9, 3, 4, 5, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "inverse " << c.inverse << ", horizontal " << c.horizontal
                                    << ", level " << c.level);
    MeterOnPanel m(c.horizontal ? 91 : 13, c.horizontal ? 13 : 91, c.inverse, c.horizontal);
    m.box.SetLevel(c.level);
    EXPECT_EQ(m.box.Level(), c.level < 0 ? 0 : (c.level > 256 ? 256 : c.level));
    EXPECT_EQ(m.Slots(), c.slots);
  }
}

// The pitch is 13 pixels whatever the size: an 89-pixel box shows its last slot 2 pixels short,
// a 91-pixel box shows all seven whole, and nothing is drawn beyond the box.
TEST(LevelBox, ClipsTheLastCell) {
  for (bool inverse : {false, true}) {
    MeterOnPanel short89(13, 89, inverse);
    short89.box.SetLevel(256);
    const int lastImage = inverse ? 13 : 7;
    EXPECT_EQ(short89.panel.At(kLeft + 6, kTop + 88), ImageColour(lastImage));
    EXPECT_EQ(short89.panel.At(kLeft + 6, kTop + 89), kPanel);
    MeterOnPanel whole91(13, 91, inverse);
    whole91.box.SetLevel(256);
    EXPECT_EQ(whole91.panel.At(kLeft + 0, kTop + 90), ImageColour(0) ^ 0x000001);  // the frame
    EXPECT_EQ(whole91.panel.At(kLeft + 6, kTop + 91), kPanel);
  }
}

// A changed level is on screen at once, without waiting for a paint; the same level again
// draws nothing. Without an image list nothing is drawn.
TEST(LevelBox, RedrawsAtOnceOnChangeOnly) {
  MeterOnPanel m(13, 91);
  const int presents = m.panel.window->presentCount;
  m.box.SetLevel(256);
  EXPECT_EQ(m.SlotImage(0), 13);
  m.box.SetLevel(256);
  m.box.SetLevel(300);
  EXPECT_EQ(m.panel.window->presentCount, presents + 1);

  MeterOnPanel bare(13, 91, false, false, false);
  bare.box.SetLevel(256);
  bare.box.Repaint();
  EXPECT_EQ(bare.SlotImage(0), -1);
}
