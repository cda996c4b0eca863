// The flanger's editor as a host and a user meet it: the panel inside the host's window, its
// knobs, switches, presets, meter, about box and the refresh from host and audio threads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "Application.h"
#include "EditorFixture.h"
#include "FlangerEditor.h"
#include "FlangerExpectedPresets.h"

namespace {

using FlangerEditorTest = EditorFixture<AFlanger, AFlangerEditor>;

TEST_F(FlangerEditorTest, ReportsAStableRectangleAndTheEditorFlag) {
  ExpectAStableRectangle(567, 198);
}

TEST_F(FlangerEditorTest, OpenCountKeepsThePanelUntilTheLastClose) {
  ExpectTheOpenCountKeepsThePanel();
}

TEST_F(FlangerEditorTest, ClosingTheEffectWithItsEditorOpenFreesThePanel) {
  ExpectClosingTheEffectFreesItsWindows();
}

// Without a window of the host's there is no panel: the host hears 0, the preset selection
// stays, and a later open makes the panel.
TEST_F(FlangerEditorTest, OpeningWithoutAWindowAnswersZeroAndChangesNothing) {
  fx->LoadPreset(4);
  EXPECT_EQ(Dispatch(effect, effEditOpen, 0, 0, nullptr), 0);
  EXPECT_EQ(editor->Form(), nullptr);
  EXPECT_EQ(editor->OpenCount(), 0);
  EXPECT_EQ(fx->Preset(), 4);
  Dispatch(effect, effEditIdle);
  Dispatch(effect, effEditClose);
  Open();
  EXPECT_EQ(editor->OpenCount(), 1);
}

TEST_F(FlangerEditorTest, OpeningSelectsNoPresetAndKeepsTheValues) {
  fx->LoadPreset(4);
  TFlangerParamsForm& panel = Open();
  EXPECT_EQ(fx->Preset(), 0);
  EXPECT_EQ(panel.ProgramKnob.Value(), 0);
  EXPECT_TRUE(ShowsCaption(panel, 0));
  for (int32_t i = 2; i <= 7; ++i) EXPECT_FLOAT_EQ(effect->getParameter(effect, i), flanger_test::kExpectedPresets[3][i]) << i;
  EXPECT_EQ(panel.RangeKnob.Value(), 22);  // 0.11 of 200
  EXPECT_EQ(panel.RateKnob.Value(), 180);
}

TEST_F(FlangerEditorTest, DraggingRangeSendsEachStepAndDropsThePreset) {
  TFlangerParamsForm& panel = Open();
  panel.ProgramKnob.SetValue(3);  // as if turned: preset 3 loads
  ASSERT_EQ(fx->Preset(), 3);
  ASSERT_EQ(panel.RangeKnob.Value(), 50);
  host.Clear();
  Drag(panel.RangeKnob, 10);
  EXPECT_EQ(panel.RangeKnob.Value(), 55);
  std::vector<float> sent;
  for (auto [index, value] : host.Automations())
    if (index == 3) sent.push_back(value);
  EXPECT_EQ(sent, (std::vector<float>{51 / 200.0f, 52 / 200.0f, 53 / 200.0f, 54 / 200.0f, 55 / 200.0f}));
  EXPECT_EQ(effect->getParameter(effect, 3), 55 / 200.0f);
  EXPECT_EQ(fx->Preset(), 0);
  EXPECT_EQ(panel.ProgramKnob.Value(), 0);
  EXPECT_TRUE(ShowsCaption(panel, 0));
  EXPECT_FLOAT_EQ(effect->getParameter(effect, 7), flanger_test::kExpectedPresets[2][7]);  // the others stay
}

TEST_F(FlangerEditorTest, BypassKeepsThePresetSelected) {
  TFlangerParamsForm& panel = Open();
  panel.ProgramKnob.SetValue(2);
  host.Clear();
  ClickOn(panel.BypassSwitch);
  EXPECT_EQ(effect->getParameter(effect, 9), 1.0f);
  EXPECT_EQ(host.Automations().back(), std::make_pair(9, 1.0f));
  EXPECT_EQ(fx->Preset(), 2);
  EXPECT_TRUE(ShowsCaption(panel, 2));
}

TEST_F(FlangerEditorTest, ProgramKnobDragLoadsEveryPresetOnTheWay) {
  TFlangerParamsForm& panel = Open();
  std::vector<int32_t> loaded;
  auto record = [&] {
    if (loaded.empty() || loaded.back() != fx->Preset()) loaded.push_back(fx->Preset());
  };
  const TPoint p = Centre(panel.ProgramKnob);
  headless::Press(window, p.X, p.Y);
  for (int i = 0; i < 200 && panel.ProgramKnob.Value() < 4; ++i) {
    headless::MoveBy(window, 0, -1);
    record();
  }
  headless::Release(window);
  EXPECT_EQ(loaded, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(ShowsCaption(panel, 4));
  for (int32_t i = 2; i <= 7; ++i) EXPECT_EQ(effect->getParameter(effect, i), flanger_test::kExpectedPresets[3][i]) << i;
}

TEST_F(FlangerEditorTest, SyncChangesTheRateKnobsRange) {
  TFlangerParamsForm& panel = Open();
  effect->setParameter(effect, 4, 0.35f);  // the Rate knob at 70 of 200
  ASSERT_EQ(panel.RateKnob.Value(), 70);
  host.Clear();
  ClickOn(panel.SyncSwitch);
  EXPECT_EQ(panel.RateKnob.Max(), 5);
  EXPECT_EQ(panel.RateKnob.Value(), 2);
  const auto sent = host.Automations();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent.front(), std::make_pair(4, 0.4f));
  EXPECT_EQ(sent.back(), std::make_pair(8, 1.0f));

  // With Sync on, preset 1 leaves Rate at 0.4: its Sync value arrives after its Rate value.
  panel.ProgramKnob.SetValue(1);
  EXPECT_EQ(effect->getParameter(effect, 4), 0.4f);
  EXPECT_EQ(effect->getParameter(effect, 8), 0.0f);
  EXPECT_EQ(panel.RateKnob.Max(), 200);
}

TEST_F(FlangerEditorTest, HostValuesEndOnTheKnobsGrid) {
  Open();
  host.Clear();
  effect->setParameter(effect, 3, 0.123f);
  EXPECT_EQ(effect->getParameter(effect, 3), 0.125f);
  ASSERT_FALSE(host.Automations().empty());
  EXPECT_EQ(host.Automations().back(), std::make_pair(3, 0.125f));
}

// The refresh after every parameter change writes the Rate knob's range; a range it already
// has leaves its image alone, so only the knob that moved is composed again.
TEST_F(FlangerEditorTest, ARefreshComposesOnlyTheKnobThatMoved) {
  TFlangerParamsForm& panel = Open();
  Application::ProcessMessages();
  const int rate = panel.RateKnob.Compositions();
  const int range = panel.RangeKnob.Compositions();
  effect->setParameter(effect, 3, 0.8f);
  effect->setParameter(effect, 9, 1.0f);
  Application::ProcessMessages();
  EXPECT_EQ(panel.RateKnob.Compositions(), rate);
  EXPECT_EQ(panel.RangeKnob.Compositions(), range + 1);
}

// Around every drag and click the host hears begin-edit and end-edit for what the control sets,
// so its Touch and Latch automation record the hand's moves.
TEST_F(FlangerEditorTest, HoldsBracketWhatTheySendForTheHost) {
  TFlangerParamsForm& panel = Open();
  effect->setParameter(effect, 4, 0.35f);  // Rate off the grid of five, so Sync moves it
  struct Hold {
    TControl& control;
    std::vector<int32_t> indices;
    int pixels = 2;
  } holds[] = {
      {panel.WetVolumeKnob, {6}},  {panel.FeedBackKnob, {7}}, {panel.MinDelayKnob, {2}},
      {panel.RangeKnob, {3}},      {panel.StereoKnob, {5}},   {panel.RateKnob, {4}},
      {panel.BypassSwitch, {9}},   {panel.SyncSwitch, {8, 4}},  // Sync moves Rate with it
      {panel.ProgramKnob, {2, 3, 4, 5, 6, 7, 8, 9}, 23},       // every value a preset holds
  };
  for (Hold& h : holds) ExpectAHoldBracketsItsEdits(h.control, h.indices, h.pixels);
  EXPECT_EQ(fx->Preset(), 1);
  ExpectEditsOnlyWhileHeld(panel.RangeKnob, 3);
}

TEST_F(FlangerEditorTest, HotCornersOpenTheAboutBox) {
  TFlangerParamsForm& panel = Open();
  ExpectHotCornersOpenTheAboutBox({{10, 190, true}, {10, 140, false}, {500, 190, true}, {490, 190, false},
                                   {69, 144, true}, {70, 190, false}},
                                  panel.RangeKnob, nullptr);
}

TEST_F(FlangerEditorTest, MeterFollowsThePeakOnIdle) {
  TFlangerParamsForm& panel = Open();
  struct Case { float peak; int level; };
  // 0.503125 as a single times 160 is 80.500002: the exact product is rounded.
  for (Case c : {Case{1.0f, 160}, {0.5f, 80}, {0.0f, 0}, {0.503125f, 81}}) {
    fx->FVuPeak = c.peak;
    PostAndIdle();
    EXPECT_EQ(panel.VUMeterBox.Level(), c.level) << c.peak;
  }
  // Around and between the cells the meter shows the well's colour, never an unpainted gap.
  const TBitmap& background = panel.Image.Picture();
  const int left = panel.VUMeterBox.Left(), top = panel.VUMeterBox.Top();
  for (TPoint p : {TPoint{0, 0}, TPoint{12, 12}, TPoint{6, 12}, TPoint{6, 13}, TPoint{0, 90}})
    EXPECT_EQ(headless::Pixel(window, left + p.X, top + p.Y), background.Pixel(left + p.X, top + p.Y) & 0xFFFFFFu)
        << p.X << "," << p.Y;
  // Without a postUpdate the idle leaves the meter alone.
  fx->FVuPeak = 1.0f;
  Dispatch(effect, effEditIdle);
  EXPECT_EQ(panel.VUMeterBox.Level(), 81);
  // A processed block asks for the update itself.
  StereoBlock block(64, 0.9f);
  block.Replace(effect);
  Dispatch(effect, effEditIdle);
  EXPECT_GT(panel.VUMeterBox.Level(), 0);
}

TEST_F(FlangerEditorTest, AnotherThreadsChangeWaitsForTheIdle) {
  TFlangerParamsForm& panel = Open();
  const int before = panel.RangeKnob.Value();
  std::thread audio([this] { effect->setParameter(effect, 3, 1.0f); });
  audio.join();
  EXPECT_EQ(effect->getParameter(effect, 3), 1.0f);
  EXPECT_EQ(panel.RangeKnob.Value(), before);
  Dispatch(effect, effEditIdle);
  EXPECT_EQ(panel.RangeKnob.Value(), 200);
}

TEST_F(FlangerEditorTest, WritesPicturesOfThePanelAndTheAboutBox) {
  const char* dir = std::getenv("FX_ARTIFACT_DIR");
  if (!dir) GTEST_SKIP() << "no artifact folder";
  TFlangerParamsForm& panel = Open();
  panel.ProgramKnob.SetValue(1);
  fx->FVuPeak = 0.8f;
  PostAndIdle();
  WritePictures(dir, "fxjet", TPoint{10, 190}, false);
}

}  // namespace
