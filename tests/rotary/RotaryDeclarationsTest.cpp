// What the rotary effect declares to the host, its parameters, their mappings and its presets.
#include <cmath>
#include <limits>

#include "RotaryFixture.h"

namespace {

// Parameters 1 to 8 of each preset, as the presets are published.
const float kExpectedPresets[9][8] = {
    {0, 0, 0.3f, 0, 0.2f, 0.2f, 0.2f, 1},         {0, 0, 0.3f, 0, 0.1f, 0.8f, 0.2f, 1},
    {0, 0, 0, 0.1f, 0.5f, 0.5f, 0.2f, 1},         {0, 0, 0.3f, 0.15f, 0.4f, 0.7f, 0.4f, 1},
    {0, 0, 0, 0.2f, 0.05f, 0.35f, 0.1f, 1},       {0, 0, 0, 0.1f, 0.05f, 0.6f, 0.2f, 1},
    {0, 0, 0.7f, 0.1f, 0.5f, 0.35f, 0.4f, 0.8f},  {0, 0, 0.2f, 0.1f, 0.1f, 0.5f, 0.6f, 1},
    {0, 0, 0.2f, 0.3f, 0.4f, 0.5f, 0.5f, 0.5f},
};

TEST_F(RotaryTest, DeclaresItselfAsTheRotaryEffect) {
  // An editor, no clipping meters, no initial delay.
  ExpectTheFamilysDeclarations(0x6B53776C, 9);  // 'k','S','w','l'
}

TEST_F(RotaryTest, ConstructionLoadsPresetOneAndSelectsNone) {
  const float expected[9] = {0, 0, 0, 0.3f, 0, 0.2f, 0.2f, 0.2f, 1};
  for (int32_t i = 0; i < 9; ++i) EXPECT_EQ(Get(i), expected[i]) << i;
  EXPECT_EQ(Get(9), 0.0f);
  EXPECT_EQ(fx->Preset(), 0);
  EXPECT_EQ(fx->WritePos(), 0);
  EXPECT_EQ(fx->Phase(), 0.0f);
  EXPECT_EQ(fx->FilterL(), 0.0f);
  EXPECT_EQ(fx->FilterR(), 0.0f);
  // The construction announced indices 1 to 8 of preset 1, in order, and nothing for preset 0.
  const auto automations = host.Automations();
  ASSERT_EQ(automations.size(), 8u);
  for (int32_t i = 1; i <= 8; ++i) EXPECT_EQ(automations[i - 1], std::make_pair(i, kExpectedPresets[0][i - 1]));
}

TEST_F(RotaryTest, EveryPresetIsAnnouncedIndexByIndex) {
  for (int32_t n = 1; n <= 9; ++n) {
    Set(2, 1.0f);  // every preset switches bypass off
    host.Clear();
    fx->LoadPreset(n);
    EXPECT_EQ(fx->Preset(), n);
    const auto automations = host.Automations();
    ASSERT_EQ(automations.size(), 8u) << n;
    for (int32_t i = 1; i <= 8; ++i) {
      EXPECT_EQ(automations[i - 1], std::make_pair(i, kExpectedPresets[n - 1][i - 1])) << n << " " << i;
      EXPECT_EQ(Get(i), kExpectedPresets[n - 1][i - 1]) << n << " " << i;
    }
  }
  // Selecting none announces nothing and keeps the values of preset 9.
  host.Clear();
  fx->LoadPreset(0);
  EXPECT_EQ(fx->Preset(), 0);
  EXPECT_TRUE(host.Automations().empty());
  for (int32_t i = 1; i <= 8; ++i) EXPECT_EQ(Get(i), kExpectedPresets[8][i - 1]) << i;
}

TEST_F(RotaryTest, ProgramRequestsLeaveParametersAndPresetAlone) {
  fx->LoadPreset(4);
  Dispatch(effect, effSetProgram, 0, 0);
  Dispatch(effect, effSetProgram, 0, 3);  // not below the number of programs: ignored
  EXPECT_EQ(Dispatch(effect, effGetProgram), 0);
  EXPECT_EQ(fx->Preset(), 4);
  EXPECT_EQ(Get(4), 0.15f);
}

TEST_F(RotaryTest, BypassSwitchesOnlyAboveOneHalf) {
  const struct { float value; float reported; } cases[] = {
      {0.5f, 0.0f}, {0.51f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, {7.0f, 1.0f}, {-1.0f, 0.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f},
  };
  for (const auto& c : cases) {
    Set(2, c.value);
    EXPECT_EQ(Get(2), c.reported) << c.value;
    EXPECT_EQ(static_cast<bool>(fx->FBypass), c.reported == 1.0f) << c.value;
  }
}

TEST_F(RotaryTest, UnusedIndicesStoreNothingAndReadZero) {
  fx->LoadPreset(9);
  for (int32_t index : {0, 1, 9, -1, 1000}) {
    Set(index, 1.0f);
    EXPECT_EQ(Get(index), 0.0f) << index;
  }
  for (int32_t i = 1; i <= 8; ++i) EXPECT_EQ(Get(i), kExpectedPresets[8][i - 1]) << i;
}

// The derived quantities the signal path reads, for one normalised value.
struct Derived {
  float depth, lowPass, rate, spread, wet, tremolo;
};

TEST_F(RotaryTest, MappingsAreMonotonicAndKeepTheirBounds) {
  auto derive = [this](float x) {
    for (int32_t i = 3; i <= 8; ++i) Set(i, x);
    return Derived{fx->FVibratoDepth, fx->FLowPassScale, fx->FLfoRate, fx->FStereoSpread, fx->FWetMix, fx->FTremolo};
  };
  const Derived zero = derive(0.0f);
  EXPECT_EQ(zero.depth, 0.0f);
  EXPECT_EQ(zero.lowPass, 0.0f);
  EXPECT_EQ(zero.rate, 0.0f);
  EXPECT_EQ(zero.spread, 0.0f);
  EXPECT_EQ(zero.wet, 0.0f);
  const Derived one = derive(1.0f);
  EXPECT_EQ(one.lowPass, 1.0f);
  EXPECT_EQ(one.spread, 1.0f);
  EXPECT_EQ(one.wet, 1.0f);
  EXPECT_EQ(one.tremolo, 1.0f);
  EXPECT_LE(one.depth, 1021.0f);
  EXPECT_GT(one.depth, 100.0f);           // a real vibrato, several milliseconds of sweep
  EXPECT_GE(one.rate / 256.0f, 6.0f);     // up to the fast speed of a rotating horn
  EXPECT_LE(one.rate / 256.0f, 20.0f);

  Derived previous = zero;
  for (int step = 1; step <= 200; ++step) {
    const Derived d = derive(static_cast<float>(step) / 200.0f);
    EXPECT_GE(d.depth, previous.depth);
    EXPECT_GE(d.lowPass, previous.lowPass);
    EXPECT_GE(d.rate, previous.rate);
    EXPECT_GE(d.spread, previous.spread);
    EXPECT_GE(d.wet, previous.wet);
    previous = d;
  }

  // Host values outside 0..1 are taken as the nearest bound, and stored as such.
  const float inf = std::numeric_limits<float>::infinity();
  for (float x : {-1.0f, 5.0f, -inf, inf, std::numeric_limits<float>::quiet_NaN()}) {
    const Derived d = derive(x);
    const Derived& bound = x > 0.5f ? one : zero;
    EXPECT_EQ(d.depth, bound.depth) << x;
    EXPECT_EQ(d.lowPass, bound.lowPass) << x;
    EXPECT_EQ(d.rate, bound.rate) << x;
    EXPECT_EQ(d.spread, bound.spread) << x;
    EXPECT_EQ(d.wet, bound.wet) << x;
    EXPECT_EQ(d.tremolo, bound.tremolo) << x;
    EXPECT_EQ(Get(4), x > 0.5f ? 1.0f : 0.0f) << x;
  }
}

}  // namespace
