// What keeps bad values from harming the gate: a hold count that cannot overflow, and samples that are not finite leaving the envelope and the meter sound.
#include <algorithm>
#include <cmath>
#include <limits>

#include "GateBlockValues.h"
#include "GateEnvelope.h"
#include "GateFixture.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(GateHoldCount, StopsAtItsLimitAndTheGateStaysClosing) {
  gate::GateEnvelope s{0.0f, INT32_MAX - 1, true};
  const gate::EnvelopeSteps k{1.0f, 52, 1.0f / 128, 1.0f / 512};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(gate::AdvanceEnvelope(s, 0.5f, 0.5f, k), 0.0f);
    EXPECT_EQ(s.holdCount, INT32_MAX);
    EXPECT_TRUE(s.closing);
  }
  EXPECT_EQ(gate::AdvanceEnvelope(s, 2.0f, 0.5f, k), 1.0f / 128);  // a loud sample still reopens
  EXPECT_EQ(s.holdCount, 1);
}

// Times and rates no knob produces still give a gate that moves within 0..1 and stays finite.
TEST_F(GateTest, AbsurdTimesAndRatesKeepTheEnvelopeInRange) {
  const float values[] = {kNaN, kInf, -kInf, 1e30f, -1e30f, 1e-30f};
  for (float v : values) {
    for (int32_t index : {4, 5, 6}) {
      Reopen();
      Set(7, 1.0f);
      Set(index, v);
      std::vector<float> in(3000, 0.5f);
      in[100] = 2.0f;
      for (const std::vector<float>& out : {Run(in), Run(in)})
        for (float y : out) ASSERT_TRUE(y >= 0.0f && y <= 4.0f) << "index " << index << " value " << v;
      EXPECT_GE(fx->Envelope(), 0.0f);
      EXPECT_LE(fx->Envelope(), 1.0f);
    }
  }
  for (float rate : {0.0f, -48000.0f, kNaN, kInf}) {
    Reopen();
    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, rate);
    for (float y : Run(std::vector<float>(1000, 0.1f))) ASSERT_TRUE(std::isfinite(y)) << rate;
  }
}

// An infinite sample passes to the output as the formula gives it, but neither it nor a NaN
// pins the meter or upsets the envelope for the samples after it.
TEST_F(GateTest, SamplesThatAreNotFiniteLeaveTheMeterAndEnvelopeSound) {
  Set(7, 0.0f);
  Set(3, 2.0f / 3.0f);
  std::vector<float> in(100, 0.25f);
  in[10] = kInf;
  in[11] = kNaN;
  in[12] = -kInf;
  const std::vector<float> out = Run(in);
  EXPECT_EQ(out[10], kInf);
  EXPECT_TRUE(std::isnan(out[11]));
  EXPECT_EQ(out[99], 0.5f);
  EXPECT_EQ(fx->Envelope(), 1.0f);
  EXPECT_EQ(static_cast<float>(fx->FVuPeak), 0.5f);
}

// A Gain or Threshold that is not a finite number maps as 0 (-40 dB, -80 dB): the output stays
// finite and the gate keeps opening on a loud signal and shutting in quiet, exactly as with 0.
TEST_F(GateTest, GainOrThresholdThatIsNotANumberMapsAsZero) {
  std::vector<float> in(6000, 0.5f);
  std::fill(in.begin() + 3000, in.end(), 0.0f);
  for (int32_t index : {3, 7}) {
    Reopen();
    Set(index, 0.0f);
    const std::vector<float> want = Run(in);
    for (float v : {kNaN, kInf, -kInf}) {
      Reopen();
      Set(index, v);
      EXPECT_EQ(Run(in), want) << "index " << index << " value " << v;
      EXPECT_EQ(fx->Envelope(), 0.0f);
    }
  }
}

}  // namespace
