// Pictures of the controls to look at, not assertions: knobs across their range and in their
// focus and enabled states, switches off, pressed and on, and level boxes at several levels,
// written at 100 % and magnified into $FX_ARTIFACT_DIR.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GLevel.h"
#include "GSwitch.h"
#include "GuiTestSupport.h"
#include "Knob.h"
#include "Png.h"

namespace {

// A 28 x 44 push button: a raised cap with a lamp, pressed a little darker, on with the lamp lit.
TBitmap ButtonStrip() {
  TBitmap b(28 * 3, 44);
  for (int i = 0; i < 3; ++i)
    for (int y = 0; y < 44; ++y)
      for (int x = 0; x < 28; ++x) {
        const bool edge = x < 2 || y < 2 || x > 25 || y > 41;
        const uint8_t g = static_cast<uint8_t>(edge ? 30 : (i == 1 ? 70 : 95 - y / 3));
        TColor c = RGBColor(g, g, g);
        const int dx = x - 14, dy = y - 12;
        if (dx * dx + dy * dy <= 16) c = i == 2 ? 0xFF3020 : 0x401010;
        b.SetPixel(i * 28 + x, y, c);
      }
  return b;
}

// 14 meter cells: dark and lit greens, a yellow and reds, with a thin dark gap around each.
TBitmap CellStrip() {
  const TColor lit[7] = {0x30E040, 0x30E040, 0x30E040, 0xF0D020, 0xF03020, 0xF03020, 0xF03020};
  TBitmap b(13 * 14, 13);
  for (int i = 0; i < 14; ++i) {
    const TColor full = lit[i % 7];
    const TColor c = i < 7 ? RGBColor(RedOf(full) / 5, GreenOf(full) / 5, BlueOf(full) / 5) : full;
    for (int y = 0; y < 13; ++y)
      for (int x = 0; x < 13; ++x) {
        const bool gap = x == 0 || y == 0 || x == 12 || y == 12;
        b.SetPixel(i * 13 + x, y, gap ? 0x101010 : c);
      }
  }
  return b;
}

}  // namespace

TEST(ControlPictures, WritePanelOfControls) {
  guitest::Panel panel(420, 170, 0x2C2F33);
  TImageList faces(44, 44), bigFace(60, 60), buttons(28, 44), cells(13, 13);
  faces.AddStrip(guitest::KnobFace(44), 1, TMaskSource::BottomLeft);
  bigFace.AddStrip(guitest::KnobFace(60), 1, TMaskSource::BottomLeft);
  buttons.AddStrip(ButtonStrip(), 3);
  cells.AddStrip(CellStrip(), 14);

  std::vector<std::unique_ptr<TKnob>> knobs;
  const int values[] = {0, 50, 100, 150, 200, 70, 130};
  for (int i = 0; i < 7; ++i) {
    auto k = std::make_unique<TKnob>();
    k->SetParent(&panel.form);
    k->SetBounds(10 + 56 * i, 10, 44, 44);
    k->SetGlyphList(&faces);
    k->SetValue(values[i]);
    knobs.push_back(std::move(k));
  }
  knobs[6]->SetEnabled(false);
  TKnob program;
  program.SetParent(&panel.form);
  program.SetBounds(10, 80, 60, 60);
  program.SetMargin(3);
  program.SetGlyphList(&bigFace);
  program.SetMax(9);
  program.SetValue(4);

  TGlyphSwitch off, pressed, on;
  int x = 90;
  for (TGlyphSwitch* s : {&off, &pressed, &on}) {
    s->SetParent(&panel.form);
    s->SetBounds(x, 80, 28, 44);
    s->SetGlyphList(&buttons);
    x += 36;
  }
  on.SetState(true);

  std::vector<std::unique_ptr<TGlyphLevelBox>> meters;
  const int levels[] = {0, 38, 110, 184, 256, 80};
  for (int i = 0; i < 6; ++i) {
    auto m = std::make_unique<TGlyphLevelBox>();
    m->SetParent(&panel.form);
    m->SetBounds(210 + 22 * i, 70, 13, i % 2 ? 91 : 89);
    m->SetGlyphList(&cells);
    m->SetInverse(i == 5);
    meters.push_back(std::move(m));
  }
  panel.Show();
  knobs[5]->SetFocus();
  for (int i = 0; i < 6; ++i) meters[i]->SetLevel(levels[i]);
  panel.Press(pressed.Left() + 10, pressed.Top() + 20);
  Application::ProcessMessages();

  EXPECT_TRUE(WritePng(guitest::ArtifactPath("controls_panel.png"), panel.form));
  EXPECT_TRUE(WritePng(guitest::ArtifactPath("controls_panel_x3.png"), panel.form,
                       TRect{0, 0, 420, 170}, 3));
  EXPECT_TRUE(WritePng(guitest::ArtifactPath("knob_mid_x8.png"), panel.form,
                       TRect::FromSize(122, 10, 44, 44), 8));
  panel.Release();
}
