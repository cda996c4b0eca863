// What the flanger declares to the host, its parameters and its presets.
#include <cmath>

#include "FlangerFixture.h"
#include "FlangerExpectedPresets.h"

namespace {

// Drives the flanger as a host would, writing and reading parameters by index and sending
// dispatcher opcodes, while the mock host records the automation calls that come back. The tests
// also read the effect's own fields, since a parameter's stored 0..1 value and the quantity
// derived from it can go wrong separately. Many comparisons are exact, so a change in the float
// arithmetic of a mapping shows up here.
TEST_F(FlangerTest, DeclaresItselfAsTheFlanger) {
  ExpectTheFamilysDeclarations(0x6B4A6574, 10);  // 'k','J','e','t'
  EXPECT_EQ(Dispatch(effect, effGetVstVersion), 2);
}

TEST_F(FlangerTest, ConstructionLoadsPresetOneAndSelectsNone) {
  // Rows are counted from 0 and presets from 1, so row n - 1 belongs to preset n; columns are
  // parameter indices.
  const auto& row = flanger_test::kExpectedPresets[0];
  for (int32_t i = 2; i <= 7; ++i) EXPECT_EQ(Get(i), row[i]) << i;
  EXPECT_EQ(Get(8), 0.0f);
  EXPECT_EQ(Get(9), 0.0f);
  EXPECT_EQ(fx->Preset(), 0);
  // The depth grows with the square of the parameter, from 2 at 0 to 2000 at 1; 0.37 gives about
  // 275.5.
  EXPECT_EQ(fx->FDepth, 0.37f * 0.37f * 1998.0f + 2.0f);
  EXPECT_EQ(fx->Phase(), 0.0f);
  EXPECT_EQ(fx->WritePos(), 0);

  // The construction announced indices 1 to 9 of preset 1, in order.
  const auto automations = host.Automations();
  ASSERT_EQ(automations.size(), 9u);
  for (int32_t i = 1; i <= 9; ++i) EXPECT_EQ(automations[i - 1], std::make_pair(i, row[i]));
}

TEST_F(FlangerTest, EveryPresetIsAnnouncedIndexByIndex) {
  for (int32_t n = 1; n <= 9; ++n) {
    // Both switches are turned on first, so a preset that holds them off must really write them.
    // The clear that follows drops these two writes from the record.
    Set(8, 1.0f);
    Set(9, 1.0f);
    host.Clear();
    fx->LoadPreset(n);
    EXPECT_EQ(fx->Preset(), n);
    const auto automations = host.Automations();
    ASSERT_EQ(automations.size(), 9u) << n;
    for (int32_t i = 1; i <= 9; ++i) {
      EXPECT_EQ(automations[i - 1], std::make_pair(i, flanger_test::kExpectedPresets[n - 1][i])) << n << " " << i;
      // Index 1 is announced with the table's value but always reads back as 0.
      EXPECT_EQ(Get(i), i == 1 ? 0.0f : flanger_test::kExpectedPresets[n - 1][i]) << n << " " << i;
    }
  }
  EXPECT_EQ(fx->FDepth, 0.19f * 0.19f * 1998.0f + 2.0f);  // preset 9
  fx->LoadPreset(7);
  EXPECT_EQ(fx->FDepth, 2000.0f);
  EXPECT_EQ(fx->FLfoRate, 0.0f);

  host.Clear();
  // Neither number loads anything: the host hears nothing and the values of preset 7 stay, but the
  // selection falls back to none.
  fx->LoadPreset(0);
  fx->LoadPreset(10);  // names no preset
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(fx->Preset(), 0);
  EXPECT_EQ(Get(7), flanger_test::kExpectedPresets[6][7]);
}

// The host's program number and the preset selection are separate: program 0 leaves preset 4 and
// its values in place.
TEST_F(FlangerTest, ProgramRequestsNeverSelectAPreset) {
  fx->LoadPreset(4);
  Dispatch(effect, effSetProgram, 0, 0);
  EXPECT_EQ(fx->Preset(), 4);
  EXPECT_EQ(Get(4), flanger_test::kExpectedPresets[3][4]);
  EXPECT_EQ(Dispatch(effect, effGetProgram), 0);
}

TEST_F(FlangerTest, ParametersStoreDeriveAndReadBack) {
  Set(3, 1.0f);
  EXPECT_EQ(fx->FDepth, 2000.0f);
  Set(3, 0.0f);
  EXPECT_EQ(fx->FDepth, 2.0f);

  // Mapping ends: the ranges that start at 0 give exactly 0, those ending at 1 exactly 1.
  Set(2, 0.0f);
  Set(4, 0.0f);
  Set(5, 0.0f);
  Set(6, 0.0f);
  // Feedback has its zero at mid-range and is negative below it, unlike the mappings above that
  // start at 0.
  Set(7, 0.5f);
  EXPECT_EQ(fx->FDelaySamples, 0.0f);
  EXPECT_EQ(fx->FLfoRate, 0.0f);
  EXPECT_EQ(fx->FStereoOffset, 0.0f);
  EXPECT_EQ(fx->FWetMix, 0.0f);
  EXPECT_EQ(fx->FFeedBackGain, 0.0f);
  Set(2, 1.0f);
  Set(5, 1.0f);
  Set(6, 1.0f);
  // 2000 is the greatest depth, so the longest delay plus the full sweep must stay within 8191.
  EXPECT_LE(fx->FDelaySamples + 2000.0f, 8191.0f);
  EXPECT_EQ(fx->FStereoOffset, 1.0f);
  EXPECT_EQ(fx->FWetMix, 1.0f);
  for (float x : {0.0f, 1.0f}) {
    Set(7, x);
    // At a magnitude of 1 or more the feedback loop would not die away.
    EXPECT_LT(std::fabs(fx->FFeedBackGain), 1.0f);
  }
  Set(7, 0.0f);
  EXPECT_LT(fx->FFeedBackGain, 0.0f);

  // Switches are strict: 0.5 is off, anything above is on, reported as exactly 1.
  struct SwitchCase { float value; float readBack; };
  // 0.5000001f is still a distinct float above 0.5, so it tests the strict comparison.
  for (SwitchCase c : {SwitchCase{0.5f, 0.0f}, {0.5000001f, 1.0f}, {0.0f, 0.0f}, {0.9f, 1.0f}}) {
    Set(8, c.value);
    Set(9, c.value);
    EXPECT_EQ(Get(8), c.readBack) << c.value;
    EXPECT_EQ(Get(9), c.readBack) << c.value;
  }
}

TEST_F(FlangerTest, UnknownIndicesChangeNothing) {
  float before[10];
  for (int32_t i = 0; i < 10; ++i) before[i] = Get(i);
  for (int32_t index : {0, 1, 10, 12, -1}) {
    Set(index, 0.7f);
    EXPECT_EQ(Get(index), 0.0f) << index;
  }
  // Catches a write with a bad index that landed in another parameter.
  for (int32_t i = 0; i < 10; ++i) EXPECT_EQ(Get(i), before[i]) << i;
}

TEST_F(FlangerTest, HostValuesOutsideTheRangeAreClamped) {
  struct Case { float given, stored; };
  // NaN fails every ordered comparison, so its result of 0 depends on how the clamp is written.
  for (Case c : {Case{-1.0f, 0.0f}, {2.0f, 1.0f}, {NAN, 0.0f}, {INFINITY, 1.0f}, {-INFINITY, 0.0f}})
    for (int32_t index = 2; index <= 7; ++index) {
      Set(index, c.given);
      EXPECT_EQ(Get(index), c.stored) << index << " " << c.given;
    }
  EXPECT_LE(fx->FDepth, 2000.0f);
}

TEST(FlangerInstances, TwoEntriesGiveIndependentEffects) {
  MockHost host;
  AEffect* a = CreatePluginEffect<AFlanger>(MockHost::Callback);
  AEffect* b = CreatePluginEffect<AFlanger>(MockHost::Callback);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a->object, b->object);
  a->setParameter(a, 3, 0.9f);
  static_cast<AFlanger*>(a->object)->LoadPreset(3);
  // Still preset 1's value from construction, although the other instance changed the same
  // parameter and then loaded preset 3.
  EXPECT_EQ(b->getParameter(b, 3), flanger_test::kExpectedPresets[0][3]);
  EXPECT_EQ(static_cast<AFlanger*>(b->object)->Preset(), 0);
  StereoBlock block(100, 0.5f);
  block.Replace(a);
  EXPECT_EQ(static_cast<AFlanger*>(b->object)->WritePos(), 0);
  EXPECT_NE(static_cast<AFlanger*>(a->object)->RingL(), static_cast<AFlanger*>(b->object)->RingL());
  // Closed last, because the checks above still read through both objects.
  Dispatch(a, effClose);
  Dispatch(b, effClose);
}

}  // namespace
