// The gate's declarations, initial values, parameter storage and derived quantities.
#include <cmath>
#include <cstring>

#include "GateFixture.h"

namespace {

TEST_F(GateTest, DeclaresItselfToTheHost) {
  ExpectTheFamilysDeclarations(FourCharCode('k', 'H', 's', 'h'), 8);
  // Setting the initial values is not automation: the host hears of none of them.
  EXPECT_TRUE(host.Automations().empty());
}

// The values read back exactly because the stored float is returned as it was set. On the -80 to 0
// dB scale 0.65 gives -80 + 80 * 0.65 = -28; on the gain's -40 to 20 scale 0.666 gives -0.04,
// hence the tolerance of 0.05.
TEST_F(GateTest, StartsWithItsInitialValuesAndOpen) {
  const struct {
    int32_t index;
    float value;
  } initial[] = {{0, 0.0f}, {1, 0.0f}, {2, 0.0f}, {3, 0.666f}, {4, 0.005f}, {5, 0.075f}, {6, 0.2f}, {7, 0.65f}};
  for (const auto& c : initial) EXPECT_EQ(Get(c.index), c.value) << c.index;
  EXPECT_FLOAT_EQ(fx->FThresholdDB, -28.0f);
  EXPECT_EQ(fx->Envelope(), 1.0f);
  EXPECT_EQ(fx->HoldCount(), 0);
  EXPECT_EQ(fx->PostCount(), 0);
  EXPECT_EQ(static_cast<float>(fx->FVuPeak), 0.0f);
  EXPECT_EQ(static_cast<int32_t>(fx->FGateState), 0);
  // The initial gain sits at about 0 dB of the panel's -40..+20 scale.
  EXPECT_NEAR(fx->FGainDB, 0.0f, 0.05f);
}

TEST_F(GateTest, DerivesEachQuantityAcrossTheKnobsTravel) {
  const struct {
    int32_t index;
    float x;
    // A pointer to member lets one table cover fields that differ only in name.
    Relaxed<float> AGate::*field;
    float expected;
  } cases[] = {
      {7, 0.0f, &AGate::FThresholdDB, -80.0f}, {7, 1.0f, &AGate::FThresholdDB, 0.0f},
      {7, 1.5f, &AGate::FThresholdDB, 40.0f},  // not clamped
      {5, 0.0f, &AGate::FAttackMs, 0.0f},      {5, 1.0f, &AGate::FAttackMs, 1000.0f},
      {6, 0.0f, &AGate::FReleaseMs, 20.0f},    {6, 1.0f, &AGate::FReleaseMs, 1000.0f},
      {3, 0.0f, &AGate::FGainDB, -40.0f},      {3, 1.0f, &AGate::FGainDB, 20.0f},
      {3, 2.0f / 3.0f, &AGate::FGainDB, 0.0f}, {4, 0.0f, &AGate::FHoldMs, 2.0f},
      {4, 1.0f, &AGate::FHoldMs, 1000.0f},
  };
  for (const auto& c : cases) {
    Set(c.index, c.x);
    // Compared exactly: the chosen points must give these floats without rounding error, including
    // 0 dB for a gain of 2/3.
    EXPECT_EQ(static_cast<float>(fx->*c.field), c.expected) << "index " << c.index << " x " << c.x;
    // The raw value is kept even beyond 1, so 1.5 reads back as 1.5.
    EXPECT_EQ(Get(c.index), c.x) << c.index;
  }
}

TEST_F(GateTest, GainAndHoldRiseMonotonically) {
  // Starts below any value the scales give, so the first step passes too.
  float lastGain = -1e9f, lastHold = -1e9f;
  // Takes the 201 positions of a 200-step knob. The comparison is strict, so two neighbouring
  // positions may not give the same gain or hold.
  for (int step = 0; step <= 200; ++step) {
    const float x = static_cast<float>(step) / 200.0f;
    Set(3, x);
    Set(4, x);
    EXPECT_GT(fx->FGainDB, lastGain) << x;
    EXPECT_GT(fx->FHoldMs, lastHold) << x;
    lastGain = fx->FGainDB;
    lastHold = fx->FHoldMs;
  }
}

TEST_F(GateTest, BypassSwitchesOnlyAboveOneHalf) {
  const struct {
    float x;
    float reads;
  } cases[] = {{0.5f, 0.0f}, {0.50001f, 1.0f}, {0.7f, 1.0f}, {0.2f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}};
  for (const auto& c : cases) {
    Set(2, c.x);
    EXPECT_EQ(Get(2), c.reads) << c.x;
  }
}

TEST_F(GateTest, UnusedIndicesStoreNothingAndReadZero) {
  // 0 and 1 are declared but unused, while 8, -1 and 1000 lie outside the eight parameters.
  for (int32_t index : {0, 1, 8, -1, 1000}) {
    Set(index, 0.9f);
    EXPECT_EQ(Get(index), 0.0f) << index;
  }
  // Reading all eight afterwards shows that none of those writes landed in a neighbouring
  // parameter.
  const float expected[] = {0.0f, 0.0f, 0.0f, 0.666f, 0.005f, 0.075f, 0.2f, 0.65f};
  for (int32_t index = 0; index < 8; ++index) EXPECT_EQ(Get(index), expected[index]) << index;
}

TEST_F(GateTest, ParameterChangesRefreshTheEditorEveryTime) {
  struct RefreshCounter : EditorBridge {
    using EditorBridge::EditorBridge;
    void RefreshPanel() override { ++refreshes; }
    int refreshes = 0;
  };
  auto* editor = ReplaceEditor<RefreshCounter>(fx);
  // The unused index 0 and the undeclared 9 count too, as does 0.3 on index 2, which leaves Bypass
  // off: a refresh follows the call, not a change of value.
  for (int32_t index : {0, 2, 3, 7, 9}) Set(index, 0.3f);
  EXPECT_EQ(editor->refreshes, 5);
}

TEST_F(GateTest, GetVuHandsThePeakOverOnce) {
  // The lowest threshold, -80 dB, lets the input of 0.25 through, so there is a peak to publish.
  Set(7, 0.0f);
  Run(std::vector<float>(100, 0.25f));
  // Read before the dispatch, since answering effGetVu sets the peak back to zero; the second call
  // below therefore gives 0.
  const float peak = fx->FVuPeak;
  EXPECT_GT(peak, 0.0f);
  // nearbyint rounds halves to even by default: a peak of 0.5 gives 16383.5 and so 16384.
  EXPECT_EQ(Dispatch(effect, effGetVu), static_cast<intptr_t>(std::nearbyint(peak * 32767.0)));
  EXPECT_EQ(Dispatch(effect, effGetVu), 0);
}

}  // namespace
