// The compressor's editor as a host and a user meet it: the panel inside the host's window, its
// knobs and switches, the values that come back to the host, the three meters, the about box,
// and the refresh from another thread.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <thread>
#include <vector>

#include "CompParm.h"
#include "EditorFixture.h"
#include "LinToDB.h"
#include "CompressorEditor.h"

namespace {

// A single whose meter reading in dB is exactly dB, found among the neighbours of the
// nearest one; 0 when there is none.
float WithReading(float dB) {
  float x = std::pow(10.0f, dB / 20.0f);
  for (int i = 0; i < 2000; ++i) x = std::nextafter(x, 0.0f);
  for (int i = 0; i < 4000; ++i, x = std::nextafter(x, 10.0f))
    if (LinToDB(x) == dB) return x;
  return 0.0f;
}

class CompressorEditorTest : public EditorFixture<ACompressor, ACompressorEditor> {
 protected:
  void PublishAndIdle(float inPeak, float outPeak, float meterGain) {
    fx->FInPeak = inPeak;
    fx->FOutPeak = outPeak;
    fx->FMeterGain = meterGain;
    PostAndIdle();
  }
  // Whether the window shows image n of the list in slot k (from the top) of the meter.
  bool CellShows(const TGlyphLevelBox& box, const TImageList& list, int slot, int n) {
    TBitmap image;
    list.GetBitmap(n, image);
    return headless::Pixel(window, box.Left() + 6, box.Top() + 13 * slot + 6) == (image.Pixel(6, 6) & 0xFFFFFFu);
  }
  // Whether the window shows the switch's lamp picture, lit or unlit, at its centre.
  bool LampShows(const TGlyphSwitch& lamp, bool lit) {
    const TBitmap& picture = lit ? lamp.OnGlyph() : lamp.OffGlyph();
    const TPoint c = Centre(lamp);
    return headless::Pixel(window, c.X, c.Y) == (picture.Pixel(lamp.Width() / 2, lamp.Height() / 2) & 0xFFFFFFu);
  }
};

TEST_F(CompressorEditorTest, ReportsAStableRectangleAndTheEditorFlag) {
  ExpectAStableRectangle(567, 198);
}

TEST_F(CompressorEditorTest, OpenCountKeepsThePanelUntilTheLastClose) {
  ExpectTheOpenCountKeepsThePanel();
}

// Also with the about box shown: the panel owns it, so both go.
TEST_F(CompressorEditorTest, ClosingTheEffectWithItsEditorOpenFreesThePanel) {
  ExpectClosingTheEffectFreesItsWindows(TPoint{10, 190});
}

// Every initial knob value lies off the knobs' form-file position 0, so the first refresh
// announces each knob once, on its grid; the mode only moves the lamps and is not sent.
TEST_F(CompressorEditorTest, OpeningANewInstanceAnnouncesEachMovedKnobOnce) {
  Form& panel = Open();
  EXPECT_EQ(ByIndex(host.Automations()),
            (Automations{{3, 35 / 200.0f}, {4, 15 / 200.0f}, {5, 40 / 200.0f}, {6, 160 / 200.0f}, {9, 100 / 200.0f}}));
  EXPECT_EQ(panel.GainKnob.Value(), 100);
  EXPECT_EQ(panel.ThresholdKnob.Value(), 160);
  EXPECT_EQ(panel.RatioKnob.Value(), 35);
  EXPECT_EQ(panel.AttackKnob.Value(), 15);
  EXPECT_EQ(panel.ReleaseKnob.Value(), 40);
  EXPECT_FALSE(panel.LinSwitch.State());
  EXPECT_TRUE(panel.ExpSwitch.State());
  EXPECT_FALSE(panel.BypassSwitch.State());
  EXPECT_TRUE(LampShows(panel.ExpSwitch, true));
  EXPECT_TRUE(LampShows(panel.LinSwitch, false));
  EXPECT_EQ(Get(4), 0.075f);

  // A second open only refreshes: everything is in line, nothing more is sent.
  host.Clear();
  Dispatch(effect, effEditOpen, 0, 0, kHostWindow);
  EXPECT_TRUE(host.Automations().empty());
}

TEST_F(CompressorEditorTest, EachControlSendsItsIndexAndValueOnce) {
  Form& panel = Open();
  struct KnobCase { TKnob Form::*knob; int32_t index; };
  for (KnobCase c : {KnobCase{&Form::GainKnob, 9}, {&Form::ThresholdKnob, 6}, {&Form::RatioKnob, 3},
                     {&Form::AttackKnob, 4}, {&Form::ReleaseKnob, 5}}) {
    ExpectADragSendsOnce(panel.*c.knob, c.index);
  }
  ExpectClicksSendOnce(panel.BypassSwitch, 2);
  // Lin and Exp act as radio buttons: the clicked one is on afterwards, also when it was on
  // already, and the mode is sent on every click.
  struct LampCase { TGlyphSwitch Form::*lamp; bool linear; };
  for (LampCase c : {LampCase{&Form::LinSwitch, true}, {&Form::LinSwitch, true}, {&Form::ExpSwitch, false},
                     {&Form::ExpSwitch, false}, {&Form::LinSwitch, true}}) {
    host.Clear();
    ClickOn(panel.*c.lamp);
    EXPECT_EQ(host.Automations(), (Automations{{7, c.linear ? 1.0f : 0.0f}}));
    EXPECT_EQ(panel.LinSwitch.State(), c.linear);
    EXPECT_EQ(panel.ExpSwitch.State(), !c.linear);
    EXPECT_EQ(static_cast<bool>(fx->FLinear), c.linear);
    EXPECT_TRUE(LampShows(panel.LinSwitch, c.linear));
    EXPECT_TRUE(LampShows(panel.ExpSwitch, !c.linear));
  }
}

// A host value that moves a knob comes back once on the knob's grid; one that rounds to where
// the knob stands moves nothing and stays as the host sent it.
TEST_F(CompressorEditorTest, HostValuesEndOnTheKnobsGrid) {
  Form& panel = Open();
  struct Case { TKnob Form::*knob; int32_t index; float sent; int position; Automations back; float stored; };
  for (const Case& c : {Case{&Form::ThresholdKnob, 6, 0.123f, 25, {{6, 0.125f}}, 0.125f},
                        {&Form::ThresholdKnob, 6, 0.123f, 25, {}, 0.123f},
                        {&Form::RatioKnob, 3, 0.3125f, 62, {{3, 62 / 200.0f}}, 62 / 200.0f},  // 62.5: even 62
                        {&Form::AttackKnob, 4, 0.4375f, 88, {{4, 88 / 200.0f}}, 88 / 200.0f},  // 87.5: even 88
                        {&Form::GainKnob, 9, 1.7f, 200, {{9, 1.0f}}, 1.0f},  // beyond the range: the end
                        {&Form::ReleaseKnob, 5, -0.3f, 0, {{5, 0.0f}}, 0.0f}}) {
    ExpectHostValue(panel.*c.knob, c.index, c.sent, c.position, c.back, c.stored);
  }
  // A Bypass change by the host moves the switch and is sent back once.
  host.Clear();
  Set(2, 0.9f);
  EXPECT_TRUE(panel.BypassSwitch.State());
  EXPECT_EQ(host.Automations(), (Automations{{2, 1.0f}}));
  // A mode change moves the lamps only: nothing is sent back.
  for (float mode : {1.0f, 0.0f}) {
    host.Clear();
    Set(7, mode);
    EXPECT_EQ(panel.LinSwitch.State(), mode == 1.0f);
    EXPECT_EQ(panel.ExpSwitch.State(), mode == 0.0f);
    EXPECT_TRUE(host.Automations().empty());
  }
}

// Levels of dB x 42 / 3 (+ 160 on the input and output meters), rounded to the nearest,
// halfway to even, and clamped by the boxes.
TEST_F(CompressorEditorTest, MetersFollowThePublishedValuesOnIdle) {
  Form& panel = Open();
  const float quarterDBDown = WithReading(-0.25f);  // 156.5 on the level meters, 3.5 on reduction
  ASSERT_NE(quarterDBDown, 0.0f);
  struct Case { float in, out, gain; int inLevel, outLevel, reduction; };
  for (Case c : {Case{0.5f, 1.0f, 1.0f, 160, 160, 0}, {1.0f, 2.0f, 0.5f, 244, 244, 84},
                 {0.0f, 0.0f, 0.0f, 0, 0, 256}, {quarterDBDown / 2, quarterDBDown, quarterDBDown, 156, 156, 4},
                 {3.0e38f, 3.0e38f, 2.0f, 256, 256, 0}}) {
    PublishAndIdle(c.in, c.out, c.gain);
    EXPECT_EQ(panel.InLevelBox.Level(), c.inLevel) << c.in;
    EXPECT_EQ(panel.OutLevelBox.Level(), c.outLevel) << c.out;
    EXPECT_EQ(panel.ReductionLevelBox.Level(), c.reduction) << c.gain;
  }
  // Without a postUpdate the idle leaves the meters alone.
  fx->FInPeak = 0.5f;
  fx->FMeterGain = 0.5f;
  Dispatch(effect, effEditIdle);
  EXPECT_EQ(panel.InLevelBox.Level(), 256);
  EXPECT_EQ(panel.ReductionLevelBox.Level(), 0);
}

// The level meters light from the bottom, the reduction meter from the top, each from its own
// strip, in the idle that sets them.
TEST_F(CompressorEditorTest, MetersLightTheirCellsFromTheirBaseEnd) {
  Form& panel = Open();
  PublishAndIdle(0.5f, 1.0f, 0.5f);  // five cells, five cells, three cells
  for (const TGlyphLevelBox* box : {&panel.InLevelBox, &panel.OutLevelBox}) {
    const TImageList& list = box == &panel.InLevelBox ? panel.Level1ImageList : panel.Level2ImageList;
    EXPECT_TRUE(CellShows(*box, list, 6, 7));   // the bottom cell lit
    EXPECT_TRUE(CellShows(*box, list, 2, 11));  // the fifth lit
    EXPECT_TRUE(CellShows(*box, list, 1, 5));   // the sixth dark
  }
  EXPECT_TRUE(CellShows(panel.ReductionLevelBox, panel.RedImageList, 0, 7));  // the top cell lit
  EXPECT_TRUE(CellShows(panel.ReductionLevelBox, panel.RedImageList, 2, 9));
  EXPECT_TRUE(CellShows(panel.ReductionLevelBox, panel.RedImageList, 3, 3));
  EXPECT_TRUE(CellShows(panel.ReductionLevelBox, panel.RedImageList, 6, 6));
}

// Loud processing lights all three meters; in bypass the reduction shows nothing and the level
// meters fall at each block until they are empty.
TEST_F(CompressorEditorTest, ProcessingFeedsTheMetersAndBypassEmptiesThem) {
  Form& panel = Open();
  // 0.5 on both channels measures -3 dB, 4 dB over the threshold; at a ratio of 20 and with
  // 8 dB of make-up gain it comes out near -2 dB.
  Set(3, 1.0f);
  Set(9, 0.6f);
  StereoBlock loud(2 * 1025, 0.5f);
  loud.Accumulate(effect);
  Dispatch(effect, effEditIdle);
  EXPECT_GT(panel.InLevelBox.Level(), 160);
  EXPECT_GT(panel.OutLevelBox.Level(), 0);
  EXPECT_GT(panel.ReductionLevelBox.Level(), 0);

  Set(2, 1.0f);
  int in = panel.InLevelBox.Level(), out = panel.OutLevelBox.Level();
  for (int block = 0; block < 12; ++block) {
    StereoBlock quiet(64);
    quiet.Accumulate(effect);
    Dispatch(effect, effEditIdle);
    EXPECT_EQ(panel.ReductionLevelBox.Level(), 0);
    EXPECT_LE(panel.InLevelBox.Level(), in);
    EXPECT_LE(panel.OutLevelBox.Level(), out);
    in = panel.InLevelBox.Level();
    out = panel.OutLevelBox.Level();
  }
  EXPECT_EQ(in, 0);
  EXPECT_EQ(out, 0);
}

// The bottom 55 rows, within 70 pixels of the left edge or 90 of the right, with any button.
TEST_F(CompressorEditorTest, HotCornersOpenTheAboutBox) {
  Form& panel = Open();
  ExpectHotCornersOpenTheAboutBox({{10, 190, true, mbRight}, {10, 143, false, mbRight}, {0, 144, true, mbLeft},
                                   {69, 197, true, mbLeft}, {70, 190, false, mbRight}, {300, 197, false, mbLeft},
                                   {477, 190, false, mbRight}, {478, 144, true, mbRight}, {480, 190, true, mbLeft},
                                   {566, 197, true, mbRight}, {560, 143, false, mbLeft}},
                                  panel.ThresholdKnob, &panel.LinSwitch);
}

TEST_F(CompressorEditorTest, AnotherThreadsChangeWaitsForTheIdle) {
  Form& panel = Open();
  host.Clear();
  std::thread audio([this] {
    Set(6, 1.0f);
    Set(2, 1.0f);
    Set(7, 1.0f);
  });
  audio.join();
  EXPECT_EQ(Get(6), 1.0f);
  EXPECT_EQ(panel.ThresholdKnob.Value(), 160);
  EXPECT_FALSE(panel.BypassSwitch.State());
  EXPECT_FALSE(panel.LinSwitch.State());
  EXPECT_TRUE(host.Automations().empty());
  Dispatch(effect, effEditIdle);
  EXPECT_EQ(panel.ThresholdKnob.Value(), 200);
  EXPECT_TRUE(panel.BypassSwitch.State());
  EXPECT_TRUE(panel.LinSwitch.State());
  EXPECT_FALSE(panel.ExpSwitch.State());
  EXPECT_EQ(ByIndex(host.Automations()), (Automations{{2, 1.0f}, {6, 1.0f}}));
}

TEST_F(CompressorEditorTest, WritesPicturesOfThePanelAndTheAboutBox) {
  const char* dir = std::getenv("FX_ARTIFACT_DIR");
  if (!dir) GTEST_SKIP() << "no artifact folder";
  Open();
  Set(2, 1.0f);
  Set(7, 1.0f);
  PublishAndIdle(0.5f, 0.7f, 0.5f);
  WritePictures(dir, "fxsqueeze", TPoint{10, 190}, true);
}

// Around every drag and click the host hears begin-edit and end-edit for what the control sets,
// so its Touch and Latch automation record the hand's moves.
TEST_F(CompressorEditorTest, HoldsBracketWhatTheySendForTheHost) {
  Form& panel = Open();
  struct Hold {
    TControl& control;
    std::vector<int32_t> indices;
  } holds[] = {
      {panel.BypassSwitch, {2}}, {panel.ExpSwitch, {7}},     {panel.LinSwitch, {7}},
      {panel.ThresholdKnob, {6}}, {panel.RatioKnob, {3}},    {panel.AttackKnob, {4}},
      {panel.ReleaseKnob, {5}},  {panel.GainKnob, {9}},
  };
  for (Hold& h : holds) ExpectAHoldBracketsItsEdits(h.control, h.indices);
  ExpectEditsOnlyWhileHeld(panel.RatioKnob, 3);
}

}  // namespace
