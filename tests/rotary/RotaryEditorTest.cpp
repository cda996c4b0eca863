// The rotary effect's editor as a host and a user meet it: the panel inside the host's window,
// its knobs, switch and presets, the values that come back to the host, the meter, the about
// box and the refresh from another thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <thread>
#include <vector>

#include "EditorFixture.h"
#include "LevelCells.h"
#include "RotaryPresets.h"
#include "SwirlonEditor.h"

namespace {

class RotaryPanelTest : public EditorFixture<ASwirlon, ASwirlonEditor> {
 protected:
  void PublishAndIdle(float peak) {
    fx->FVuPeak = peak;
    PostAndIdle();
  }
  // The meter's cells that the window shows lit, counted from the bottom as they light.
  int LitCellsShown(Form& panel) {
    int lit = 0;
    for (int slot = 0; slot < glyph::kLevelCells; ++slot) {
      const int j = glyph::kLevelCells - 1 - slot;
      TBitmap image;
      panel.ImageList2.GetBitmap(glyph::kLevelCells + j, image);
      const TColor shown = headless::Pixel(window, panel.LevelBox.Left() + 6, panel.LevelBox.Top() + slot * 13 + 6);
      if (shown == (image.Pixel(6, 6) & 0xFFFFFFu)) ++lit;
    }
    return lit;
  }
};

TEST_F(RotaryPanelTest, ReportsAStableRectangleAndTheEditorFlag) {
  ExpectAStableRectangle(567, 198);
}

TEST_F(RotaryPanelTest, OpenCountKeepsThePanelUntilTheLastClose) {
  ExpectTheOpenCountKeepsThePanel();
}

TEST_F(RotaryPanelTest, ClosingTheEffectWithItsEditorOpenFreesThePanel) {
  ExpectClosingTheEffectFreesItsWindows();
}

// A new instance holds preset 1's values: the first open moves each knob that is not at 0 and
// each answers once; the program display starts at 1 CUSTOM.
TEST_F(RotaryPanelTest, OpeningShowsTheStoredValuesAndSelectsNoPreset) {
  host.Clear();  // the construction's preset load
  Form& panel = Open();
  EXPECT_EQ(ByIndex(host.Automations()), (Automations{{3, 0.3f}, {5, 0.2f}, {6, 0.2f}, {7, 0.2f}, {8, 1.0f}}));
  EXPECT_EQ(panel.TremoloKnob.Value(), 60);
  EXPECT_EQ(panel.VibratoKnob.Value(), 0);
  EXPECT_EQ(panel.LowPassKnob.Value(), 40);
  EXPECT_EQ(panel.RateKnob.Value(), 40);
  EXPECT_EQ(panel.StereoKnob.Value(), 40);
  EXPECT_EQ(panel.WetVolumeKnob.Value(), 200);
  EXPECT_FALSE(panel.BypassGlyphSwitch.State());
  EXPECT_EQ(panel.ProgramKnob.Value(), 0);
  EXPECT_TRUE(ShowsCaption(panel, 0));

  // A second open only refreshes: everything is in line, nothing more is sent.
  host.Clear();
  Dispatch(effect, effEditOpen, 0, 0, kHostWindow);
  EXPECT_TRUE(host.Automations().empty());
  Dispatch(effect, effEditClose);
  Dispatch(effect, effEditClose);

  // Opening while a preset is selected drops the selection and keeps the preset's values.
  fx->LoadPreset(4);
  Form& again = Open();
  EXPECT_EQ(fx->Preset(), 0);
  EXPECT_EQ(again.ProgramKnob.Value(), 0);
  EXPECT_TRUE(ShowsCaption(again, 0));
  for (int32_t i = 2; i <= 8; ++i) EXPECT_EQ(Get(i), rotary::kPresets[3][i]) << i;
  EXPECT_EQ(again.VibratoKnob.Value(), 30);
  EXPECT_EQ(again.RateKnob.Value(), 140);
}

TEST_F(RotaryPanelTest, EachControlSendsItsIndexAndValueOnce) {
  Form& panel = Open();
  struct Case { TKnob Form::*knob; int32_t index; };
  for (Case c : {Case{&Form::TremoloKnob, 3}, {&Form::VibratoKnob, 4}, {&Form::LowPassKnob, 5},
                 {&Form::RateKnob, 6}, {&Form::StereoKnob, 7}, {&Form::WetVolumeKnob, 8}}) {
    TKnob& knob = panel.*c.knob;
    if (knob.Value() == 200) knob.SetValue(199);
    ExpectADragSendsOnce(knob, c.index);
  }
  // Positions reached by a drag are sent as fractions of 200.
  host.Clear();
  panel.WetVolumeKnob.SetValue(150);
  panel.LowPassKnob.SetValue(1);
  EXPECT_EQ(host.Automations(), (Automations{{8, 0.75f}, {5, 0.005f}}));
  ExpectClicksSendOnce(panel.BypassGlyphSwitch, 2);
}

// By hand, every control drops a selected preset before its own value goes out; the other
// parameters keep the preset's values.
TEST_F(RotaryPanelTest, AHandMadeChangeTurnsTheProgramBackToCustom) {
  Form& panel = Open();
  // What the host had heard when the program knob went back to 0.
  size_t sentAtDrop = 99;
  const TNotifyEvent programKnobChange = panel.ProgramKnob.OnChange;
  panel.ProgramKnob.OnChange = [&](TObject* sender) {
    if (panel.ProgramKnob.Value() == 0) sentAtDrop = host.Automations().size();
    programKnobChange(sender);
  };
  struct Case { TControl* control; int32_t index; };
  for (Case c : {Case{&panel.TremoloKnob, 3}, {&panel.VibratoKnob, 4}, {&panel.LowPassKnob, 5},
                 {&panel.RateKnob, 6}, {&panel.StereoKnob, 7}, {&panel.WetVolumeKnob, 8},
                 {&panel.BypassGlyphSwitch, 2}}) {
    panel.ProgramKnob.SetValue(4);  // as if turned: preset 4 loads
    ASSERT_EQ(fx->Preset(), 4) << c.index;
    ASSERT_TRUE(ShowsCaption(panel, 4));
    host.Clear();
    sentAtDrop = 99;
    TControl& control = *c.control;
    if (c.index == 2)
      ClickOn(control);
    else
      Drag(control, -2);  // every knob of preset 4 stands above 0
    EXPECT_EQ(fx->Preset(), 0) << c.index;
    EXPECT_EQ(panel.ProgramKnob.Value(), 0) << c.index;
    EXPECT_TRUE(ShowsCaption(panel, 0)) << c.index;
    EXPECT_EQ(sentAtDrop, 0u) << c.index;
    ASSERT_EQ(host.Automations().size(), 1u) << c.index;
    EXPECT_EQ(host.Automations()[0].first, c.index);
    for (int32_t i = 2; i <= 8; ++i) {
      if (i == c.index) continue;
      EXPECT_EQ(Get(i), rotary::kPresets[3][i]) << c.index << " " << i;
    }
    if (c.index == 2) ClickOn(control);  // bypass off again for the next preset load
  }
}

TEST_F(RotaryPanelTest, TheProgramKnobLoadsPresetsAndPositionZeroChangesNothing) {
  Form& panel = Open();
  host.Clear();
  panel.ProgramKnob.SetValue(7);
  EXPECT_EQ(fx->Preset(), 7);
  EXPECT_TRUE(ShowsCaption(panel, 7));  // 8 ECHO TREMOLO
  EXPECT_EQ(panel.TremoloKnob.Value(), 140);
  EXPECT_EQ(panel.WetVolumeKnob.Value(), 160);
  for (int32_t i = 2; i <= 8; ++i) EXPECT_EQ(Get(i), rotary::kPresets[6][i]) << i;
  // The loader's eight values in order; the knobs that moved answer with the same values.
  Automations expected;
  for (int32_t i = 1; i <= 8; ++i) expected.emplace_back(i, rotary::kPresets[6][i]);
  Automations loaderOrder;
  for (auto sent : host.Automations())
    if (loaderOrder.empty() || sent.first > loaderOrder.back().first) loaderOrder.push_back(sent);
  EXPECT_EQ(loaderOrder, expected);
  for (auto [index, value] : host.Automations()) EXPECT_EQ(value, rotary::kPresets[6][index]) << index;

  host.Clear();
  panel.ProgramKnob.SetValue(0);
  EXPECT_EQ(fx->Preset(), 0);
  EXPECT_TRUE(ShowsCaption(panel, 0));
  EXPECT_TRUE(host.Automations().empty());
  for (int32_t i = 2; i <= 8; ++i) EXPECT_EQ(Get(i), rotary::kPresets[6][i]) << i;
}

// A host value that moves a knob comes back once on the knob's grid, and a selected preset
// stays selected; one that rounds to where the knob stands moves nothing and stays as sent.
TEST_F(RotaryPanelTest, HostValuesEndOnTheKnobsGrid) {
  Form& panel = Open();
  panel.ProgramKnob.SetValue(2);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case { TKnob Form::*knob; int32_t index; float sent; int position; Automations back; float stored; };
  for (const Case& c : {Case{&Form::TremoloKnob, 3, 0.333f, 67, {{3, 0.335f}}, 0.335f},
                        {&Form::TremoloKnob, 3, 0.3351f, 67, {}, 0.3351f},
                        {&Form::VibratoKnob, 4, 0.3125f, 62, {{4, 62 / 200.0f}}, 62 / 200.0f},  // 62.5: even 62
                        {&Form::LowPassKnob, 5, 0.4375f, 88, {{5, 88 / 200.0f}}, 88 / 200.0f},  // 87.5: even 88
                        {&Form::RateKnob, 6, 1.7f, 200, {{6, 1.0f}}, 1.0f},  // clamped by the effect
                        {&Form::StereoKnob, 7, -0.3f, 0, {{7, 0.0f}}, 0.0f},
                        {&Form::WetVolumeKnob, 8, nan, 0, {{8, 0.0f}}, 0.0f}}) {
    ExpectHostValue(panel.*c.knob, c.index, c.sent, c.position, c.back, c.stored);
  }
  EXPECT_EQ(fx->Preset(), 2);
  EXPECT_TRUE(ShowsCaption(panel, 2));
  // A bypass change by the host moves the switch; the switch's handler sends it back once.
  host.Clear();
  Set(2, 0.9f);
  EXPECT_TRUE(panel.BypassGlyphSwitch.State());
  EXPECT_EQ(host.Automations(), (Automations{{2, 1.0f}}));
  EXPECT_EQ(fx->Preset(), 2);
}

TEST_F(RotaryPanelTest, MeterFollowsThePeakOnIdle) {
  Form& panel = Open();
  struct Case { float peak; int level; int lit; };
  // Exact products: 0.503125 gives 80.500002, 0.509375 81.499996, 0.690625 110.500002 (the
  // single-precision product, 110.5, would light one cell less); 0.796875 gives 127.5 exactly.
  for (Case c : {Case{1.0f, 160, 5}, {0.5f, 80, 3}, {0.0f, 0, 0}, {0.503125f, 81, 3}, {0.509375f, 81, 3},
                 {0.690625f, 111, 4}, {0.796875f, 128, 4}, {2.0f, 256, 7}, {3.0e38f, 256, 7}}) {
    PublishAndIdle(c.peak);
    EXPECT_EQ(panel.LevelBox.Level(), c.level) << c.peak;
    EXPECT_EQ(LitCellsShown(panel), c.lit) << c.peak;  // painted in the same idle
  }
  // Around and between the cells the meter shows the well's colour of the background, never
  // an unpainted gap.
  const TBitmap& background = panel.Image.Picture();
  const int left = panel.LevelBox.Left();
  const int top = panel.LevelBox.Top();
  for (TPoint p : {TPoint{0, 0}, TPoint{12, 12}, TPoint{6, 12}, TPoint{6, 13}, TPoint{0, 90}})
    EXPECT_EQ(headless::Pixel(window, left + p.X, top + p.Y), background.Pixel(left + p.X, top + p.Y) & 0xFFFFFFu)
        << p.X << "," << p.Y;
  // Without a postUpdate the idle leaves the meter alone, and it does not empty the peak.
  fx->FVuPeak = 0.5f;
  Dispatch(effect, effEditIdle);
  EXPECT_EQ(panel.LevelBox.Level(), 256);
  EXPECT_EQ(fx->FVuPeak, 0.5f);
  // A processed block asks for the update itself.
  StereoBlock block(64, 0.25f);
  block.Replace(effect);
  Dispatch(effect, effEditIdle);
  EXPECT_EQ(panel.LevelBox.Level(), 40);
}

// The bottom 55 rows, within 70 pixels of either edge.
// Around every drag and click the host hears begin-edit and end-edit for what the control sets,
// so its Touch and Latch automation record the hand's moves.
TEST_F(RotaryPanelTest, HoldsBracketWhatTheySendForTheHost) {
  Form& panel = Open();
  struct Hold {
    TControl& control;
    std::vector<int32_t> indices;
    int pixels = 2;
  } holds[] = {
      {panel.BypassGlyphSwitch, {2}}, {panel.TremoloKnob, {3}}, {panel.VibratoKnob, {4}},
      {panel.LowPassKnob, {5}},       {panel.RateKnob, {6}},    {panel.StereoKnob, {7}},
      {panel.WetVolumeKnob, {8}, -2},  // at its top
      {panel.ProgramKnob, {2, 3, 4, 5, 6, 7, 8}, 23},
  };
  for (Hold& h : holds) ExpectAHoldBracketsItsEdits(h.control, h.indices, h.pixels);
  EXPECT_EQ(fx->Preset(), 1);
  ExpectEditsOnlyWhileHeld(panel.TremoloKnob, 3);
}

TEST_F(RotaryPanelTest, HotCornersOpenTheAboutBox) {
  Form& panel = Open();
  ExpectHotCornersOpenTheAboutBox({{10, 190, true}, {10, 140, false}, {10, 143, false}, {0, 144, true}, {69, 197, true},
                                   {70, 190, false}, {300, 197, false}, {480, 190, false}, {497, 190, false},
                                   {498, 144, true}, {566, 197, true}, {560, 143, false}},
                                  panel.TremoloKnob, &panel.BypassGlyphSwitch);
}

TEST_F(RotaryPanelTest, ClosingTheEffectWithTheAboutBoxShownFreesBoth) {
  ExpectClosingTheEffectFreesItsWindows(TPoint{10, 190});
}

TEST_F(RotaryPanelTest, AnotherThreadsChangeWaitsForTheIdle) {
  Form& panel = Open();
  host.Clear();
  std::thread audio([this] {
    Set(3, 1.0f);
    Set(2, 1.0f);
  });
  audio.join();
  EXPECT_EQ(Get(3), 1.0f);
  EXPECT_EQ(panel.TremoloKnob.Value(), 60);
  EXPECT_FALSE(panel.BypassGlyphSwitch.State());
  EXPECT_TRUE(host.Automations().empty());
  Dispatch(effect, effEditIdle);
  EXPECT_EQ(panel.TremoloKnob.Value(), 200);
  EXPECT_TRUE(panel.BypassGlyphSwitch.State());
  EXPECT_EQ(ByIndex(host.Automations()), (Automations{{2, 1.0f}, {3, 1.0f}}));
}

TEST_F(RotaryPanelTest, WritesPicturesOfThePanelAndTheAboutBox) {
  const char* dir = std::getenv("FX_ARTIFACT_DIR");
  if (!dir) GTEST_SKIP() << "no artifact folder";
  Form& panel = Open();
  panel.ProgramKnob.SetValue(7);
  Set(2, 1.0f);
  PublishAndIdle(0.8f);
  WritePictures(dir, "fxswirl", TPoint{10, 190}, true);
}

}  // namespace
