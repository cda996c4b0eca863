// What a host's bad values do to the rotary effect: samples that are not finite, decaying
// tails, parameter values outside 0..1 and sample rates that are not positive or absurdly small.
#include <cmath>
#include <limits>

#include "LfoCycle.h"
#include "RotaryFixture.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

bool AllFinite(const std::vector<float>& v) {
  for (float x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

TEST_F(RotaryTest, BadSamplesLeaveTheOutputFiniteWithinOneRingLength) {
  for (float bad : {kNaN, kInf, -kInf, 3.0e38f}) {
    fx->LoadPreset(9);  // vibrato, tremolo, low pass and a dry share all at work
    StereoBlock poisoned = NoiseBlock(512, 1, 2);
    poisoned.inL[100] = poisoned.inR[300] = poisoned.inL[511] = bad;
    poisoned.Replace(effect);

    StereoBlock clean = NoiseBlock(1024, 3, 4);
    clean.Replace(effect);  // the delay lines still hold the bad samples here
    clean.Replace(effect);
    EXPECT_TRUE(AllFinite(clean.outL)) << bad;
    EXPECT_TRUE(AllFinite(clean.outR)) << bad;
    EXPECT_TRUE(std::isfinite(fx->FilterL())) << bad;
    EXPECT_TRUE(std::isfinite(fx->FilterR())) << bad;
  }
}

TEST_F(RotaryTest, DecayingLowPassSettlesOnZeroWithoutSubnormals) {
  PlainDelay(0.0f);  // the coefficient rests at 0.98: the slowest decay
  Set(5, 1.0f);
  StereoBlock impulse(1);
  impulse.inL[0] = impulse.inR[0] = 1.0f;
  impulse.Replace(effect);
  StereoBlock silence(64);
  for (int round = 0; round < 200; ++round) {
    silence.Replace(effect);
    ASSERT_NE(std::fpclassify(fx->FilterL()), FP_SUBNORMAL) << round;
    for (float y : silence.outL) ASSERT_NE(std::fpclassify(y), FP_SUBNORMAL) << round;
  }
  EXPECT_EQ(fx->FilterL(), 0.0f);
}

TEST_F(RotaryTest, ParameterValuesOutsideTheRangeKeepTheOutputBounded) {
  for (float x : {kNaN, kInf, -kInf, 2.0f, -2.0f, 1.0e30f}) {
    for (int32_t i = 3; i <= 8; ++i) Set(i, x);
    EXPECT_LE(static_cast<float>(fx->FVibratoDepth), 1021.0f) << x;
    StereoBlock block = NoiseBlock(3000, 5, 6);
    block.Replace(effect);
    for (size_t k = 0; k < 3000; ++k) {
      // Tremolo may invert the polarity and the spread adds 40 %: nothing grows beyond that.
      ASSERT_LE(std::fabs(block.outL[k]), 1.5f) << x << " " << k;
      ASSERT_LE(std::fabs(block.outR[k]), 1.5f) << x << " " << k;
    }
  }
}

TEST_F(RotaryTest, SampleRatesThatAreNotPositiveHoldTheLfo) {
  fx->LoadPreset(4);
  for (float rate : {0.0f, -44100.0f, kNaN, kInf}) {
    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, rate);
    const double phase = fx->Phase();
    StereoBlock block = NoiseBlock(1000, 7, 8);
    block.Replace(effect);
    EXPECT_EQ(fx->Phase(), phase) << rate;
    EXPECT_TRUE(AllFinite(block.outL)) << rate;
    EXPECT_TRUE(AllFinite(block.outR)) << rate;
  }
}

TEST_F(RotaryTest, AbsurdlySmallSampleRatesKeepTheOutputFiniteAndAGoodRateRecoversFully) {
  // Rates at which the step per frame is many cycles, once overflowing the phase and the tap
  // arithmetic; after them a good rate gives what an effect that never saw them gives.
  for (float rate : {1.0e-45f, 1.0e-37f, 1.0e-36f, 1.0e-35f, 1.0e-30f, std::numeric_limits<float>::min()}) {
    AEffect* twin = CreatePluginEffect<ASwirlon>(MockHost::Callback);
    ASSERT_NE(twin, nullptr);
    ASwirlon* steady = static_cast<ASwirlon*>(twin->object);
    fx->LoadPreset(9);
    steady->LoadPreset(9);
    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, rate);
    StereoBlock absurd = NoiseBlock(1000, 9, 10), same = absurd;
    absurd.Replace(effect);
    same.Replace(twin);
    EXPECT_TRUE(AllFinite(absurd.outL) && AllFinite(absurd.outR)) << rate;
    ASSERT_GE(fx->Phase(), 0.0);
    ASSERT_LT(fx->Phase(), kLfoCycle);

    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
    steady->SeedPhase(fx->Phase());
    StereoBlock good = NoiseBlock(4096, 11, 12), reference = good;
    good.Replace(effect);
    reference.Replace(twin);
    EXPECT_EQ(fx->Phase(), steady->Phase()) << rate;
    // The filters forget the absurd stretch within a few hundred frames.
    for (size_t k = 2048; k < 4096; ++k) {
      ASSERT_NEAR(good.outL[k], reference.outL[k], 1e-6) << rate << " " << k;
      ASSERT_NEAR(good.outR[k], reference.outR[k], 1e-6) << rate << " " << k;
    }
    Dispatch(twin, effClose);
  }
}

}  // namespace
