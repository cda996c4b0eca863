// The gate's editor as a host and a user meet it: the panel inside the host's window, its knobs
// and switch, the values that come back to the host, the meter and lamp, the about box, and
// the refresh from another thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "EditorFixture.h"
#include "GateParm.h"
#include "GateEditor.h"

namespace {

class GateEditorTest : public EditorFixture<AGate, AGateEditor> {
 protected:
  void PublishAndIdle(float peak, int32_t gateState) {
    fx->FVuPeak = peak;
    fx->FGateState = gateState;
    PostAndIdle();
  }
  // Whether the window shows image n of the lamp's list at the lamp's centre.
  bool LampShows(TGateParamsForm& panel, int n) {
    TBitmap image;
    panel.GateOnImageList.GetBitmap(n, image);
    const TPoint c = Centre(panel.GateOnGlyphImageList);
    return headless::Pixel(window, c.X, c.Y) == (image.Pixel(6, 6) & 0xFFFFFFu);
  }
};

TEST_F(GateEditorTest, ReportsAStableHalfHeightRectangle) {
  ExpectAStableRectangle(567, 99);
}

TEST_F(GateEditorTest, OpenCountKeepsThePanelUntilTheLastClose) {
  ExpectTheOpenCountKeepsThePanel();
}

// Also with the about box shown: the panel owns it, so both go.
TEST_F(GateEditorTest, ClosingTheEffectWithItsEditorOpenFreesThePanel) {
  ExpectClosingTheEffectFreesItsWindows(TPoint{10, 90});
}

// Every initial value lies off the knobs' form-file position 0, Bypass does not: the first
// refresh announces each knob once, on the knob's grid.
TEST_F(GateEditorTest, OpeningANewInstanceAnnouncesEachMovedKnobOnce) {
  TGateParamsForm& panel = Open();
  EXPECT_EQ(ByIndex(host.Automations()),
            (Automations{{3, 133 / 200.0f}, {4, 1 / 200.0f}, {5, 15 / 200.0f}, {6, 40 / 200.0f}, {7, 130 / 200.0f}}));
  EXPECT_EQ(panel.GainKnob.Value(), 133);
  EXPECT_EQ(panel.AttackKnob.Value(), 15);
  EXPECT_EQ(panel.ReleaseKnob.Value(), 40);
  EXPECT_EQ(panel.ThresholdKnob.Value(), 130);
  EXPECT_EQ(panel.HoldKnob.Value(), 1);
  EXPECT_FALSE(panel.BypassGlyphSwitch.State());
  EXPECT_EQ(Get(3), 0.665f);  // 0.666 now stands on the grid

  // A second open only refreshes: everything is in line, nothing more is sent.
  host.Clear();
  Dispatch(effect, effEditOpen, 0, 0, kHostWindow);
  EXPECT_TRUE(host.Automations().empty());
}

TEST_F(GateEditorTest, EachControlSendsItsIndexAndValueOnce) {
  TGateParamsForm& panel = Open();
  struct Case { TKnob TGateParamsForm::*knob; int32_t index; };
  for (Case c : {Case{&TGateParamsForm::ThresholdKnob, 7}, {&TGateParamsForm::AttackKnob, 5},
                 {&TGateParamsForm::HoldKnob, 4}, {&TGateParamsForm::ReleaseKnob, 6},
                 {&TGateParamsForm::GainKnob, 3}}) {
    ExpectADragSendsOnce(panel.*c.knob, c.index);
  }
  ExpectClicksSendOnce(panel.BypassGlyphSwitch, 2);
}

// A host value that moves a knob comes back once on the knob's grid; one that rounds to where
// the knob stands moves nothing and stays as the host sent it.
TEST_F(GateEditorTest, HostValuesEndOnTheKnobsGrid) {
  TGateParamsForm& panel = Open();
  Set(7, 0.5f);
  ASSERT_EQ(panel.ThresholdKnob.Value(), 100);
  using Form = TGateParamsForm;
  struct Case { TKnob Form::*knob; int32_t index; float sent; int position; Automations back; float stored; };
  for (const Case& c : {Case{&Form::ThresholdKnob, 7, 0.651f, 130, {{7, 0.65f}}, 0.65f},
                        {&Form::ThresholdKnob, 7, 0.651f, 130, {}, 0.651f},
                        {&Form::ThresholdKnob, 7, 0.3125f, 62, {{7, 62 / 200.0f}}, 62 / 200.0f},  // 62.5: even 62
                        {&Form::ThresholdKnob, 7, 0.4375f, 88, {{7, 88 / 200.0f}}, 88 / 200.0f},  // 87.5: even 88
                        {&Form::HoldKnob, 4, 1.7f, 200, {{4, 1.0f}}, 1.0f},  // beyond the range: the end
                        {&Form::AttackKnob, 5, -0.3f, 0, {{5, 0.0f}}, 0.0f}}) {
    ExpectHostValue(panel.*c.knob, c.index, c.sent, c.position, c.back, c.stored);
  }
  // A Bypass change by the host is sent back once, and moves the switch.
  host.Clear();
  Set(2, 0.9f);
  EXPECT_TRUE(panel.BypassGlyphSwitch.State());
  EXPECT_EQ(host.Automations(), (Automations{{2, 1.0f}}));
}

TEST_F(GateEditorTest, MeterAndLampFollowThePublishedValuesOnIdle) {
  TGateParamsForm& panel = Open();
  struct Case { float peak; int32_t gateState; int level; int lamp; };
  for (Case c : {Case{1.0f, 3, 160, 0}, {0.5f, 2, 80, 1}, {0.0f, 0, 0, 3}, {0.503125f, 1, 81, 2},
                 {0.509375f, 3, 81, 0}, {2.0f, 3, 256, 0}, {3.0e38f, 0, 256, 3}}) {  // exact products 80.500002, 81.499996
    PublishAndIdle(c.peak, c.gateState);
    EXPECT_EQ(panel.VUMeterBox.Level(), c.level) << c.peak;
    EXPECT_EQ(panel.GateOnGlyphImageList.ImageIndex(), c.lamp) << c.gateState;
    EXPECT_TRUE(LampShows(panel, c.lamp)) << c.gateState;
  }
  // Around and between the cells the meter shows the well's colour, never an unpainted gap.
  const TBitmap& background = panel.Image.Picture();
  const int left = panel.VUMeterBox.Left(), top = panel.VUMeterBox.Top();
  for (TPoint p : {TPoint{0, 0}, TPoint{12, 12}, TPoint{6, 12}, TPoint{6, 13}})
    EXPECT_EQ(headless::Pixel(window, left + p.X, top + p.Y), background.Pixel(left + p.X, top + p.Y) & 0xFFFFFFu)
        << p.X << "," << p.Y;
  // Without a postUpdate the idle leaves both alone.
  fx->FVuPeak = 1.0f;
  fx->FGateState = 0;
  Dispatch(effect, effEditIdle);
  EXPECT_EQ(panel.VUMeterBox.Level(), 256);
  EXPECT_EQ(panel.GateOnGlyphImageList.ImageIndex(), 3);
}

TEST_F(GateEditorTest, ProcessingFeedsTheLampOpenThenShut) {
  TGateParamsForm& panel = Open();
  Set(6, 0.0f);  // release 20 ms
  Set(4, 0.0f);  // hold 2 ms
  StereoBlock loud(AGate::kPostPeriod, 0.5f);
  loud.Replace(effect);
  Dispatch(effect, effEditIdle);
  EXPECT_EQ(panel.GateOnGlyphImageList.ImageIndex(), 0);
  EXPECT_GT(panel.VUMeterBox.Level(), 0);
  StereoBlock quiet(4 * AGate::kPostPeriod, 0.0f);
  quiet.Replace(effect);
  Dispatch(effect, effEditIdle);
  EXPECT_EQ(panel.GateOnGlyphImageList.ImageIndex(), 3);
  EXPECT_TRUE(LampShows(panel, 3));
}

// The bottom 55 rows, within 70 pixels of the left edge or 90 of the right; a press on a
// control there reaches the control, not the background.
TEST_F(GateEditorTest, HotCornersOpenTheAboutBox) {
  TGateParamsForm& panel = Open();
  ExpectHotCornersOpenTheAboutBox({{10, 90, true}, {10, 44, false}, {0, 45, true}, {69, 98, true},
                                   {70, 90, false}, {300, 98, false}, {477, 90, false}, {478, 45, true},
                                   {566, 98, true}, {560, 44, false}, {36, 46, false}},
                                  panel.ThresholdKnob, &panel.BypassGlyphSwitch);
  EXPECT_FALSE(panel.BypassGlyphSwitch.State());  // the right button never toggles it
}

TEST_F(GateEditorTest, AnotherThreadsChangeWaitsForTheIdle) {
  TGateParamsForm& panel = Open();
  host.Clear();
  std::thread audio([this] {
    Set(7, 1.0f);
    Set(2, 1.0f);
  });
  audio.join();
  EXPECT_EQ(Get(7), 1.0f);
  EXPECT_EQ(panel.ThresholdKnob.Value(), 130);
  EXPECT_FALSE(panel.BypassGlyphSwitch.State());
  EXPECT_TRUE(host.Automations().empty());
  Dispatch(effect, effEditIdle);
  EXPECT_EQ(panel.ThresholdKnob.Value(), 200);
  EXPECT_TRUE(panel.BypassGlyphSwitch.State());
  EXPECT_EQ(ByIndex(host.Automations()), (Automations{{2, 1.0f}, {7, 1.0f}}));
}

TEST_F(GateEditorTest, WritesPicturesOfThePanelAndTheAboutBox) {
  const char* dir = std::getenv("FX_ARTIFACT_DIR");
  if (!dir) GTEST_SKIP() << "no artifact folder";
  Open();
  Set(2, 1.0f);
  PublishAndIdle(0.8f, 1);
  WritePictures(dir, "fxhush", TPoint{10, 90}, true);
}

// Around every drag and click the host hears begin-edit and end-edit for what the control sets,
// so its Touch and Latch automation record the hand's moves.
TEST_F(GateEditorTest, HoldsBracketWhatTheySendForTheHost) {
  Form& panel = Open();
  struct Hold {
    TControl& control;
    std::vector<int32_t> indices;
  } holds[] = {
      {panel.BypassGlyphSwitch, {2}}, {panel.GainKnob, {3}}, {panel.ThresholdKnob, {7}},
      {panel.AttackKnob, {5}},        {panel.HoldKnob, {4}}, {panel.ReleaseKnob, {6}},
  };
  for (Hold& h : holds) ExpectAHoldBracketsItsEdits(h.control, h.indices);
  ExpectEditsOnlyWhileHeld(panel.ThresholdKnob, 7);
}

}  // namespace
