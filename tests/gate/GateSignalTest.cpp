// The gate's signal path: its phases with their exact lengths, detection, channels, gain, the
// peak, bypass and the meter requests.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "GateFixture.h"
#include "TestSignals.h"

namespace {

// A new instance in quiet: open for H + 1 samples, then down to shut in exactly D samples.
TEST_F(GateTest, NewInstanceHoldsOpenThenClosesOverTheReleaseSteps) {
  ExactSteps();
  const std::vector<float> env = Run(std::vector<float>(kH + 1 + kD + 100, 0.5f));
  for (int i = 0; i <= kH; ++i) ASSERT_EQ(env[i], 1.0f) << i;
  for (int j = 1; j <= kD; ++j) ASSERT_EQ(env[kH + j], 1.0f - static_cast<float>(j) / kD) << j;
  for (size_t i = kH + kD; i < env.size(); ++i) ASSERT_EQ(env[i], 0.0f) << i;
  EXPECT_TRUE(fx->Closing());
}

// The lamp's value is the envelope in thirds, rounded, as each block leaves it.
TEST_F(GateTest, GateStateFollowsTheEnvelopeInThirds) {
  ExactSteps();
  const struct {
    int samples;
    float envelope;
    int32_t state;
  } steps[] = {
      {kH + 1, 1.0f, 3},           // open through the hold
      {kD / 2, 0.5f, 2},           // 1.5 rounds to the even 2
      {kD / 4, 0.25f, 1},          // 0.75
      {kD / 8, 0.125f, 0},         // 0.375
      {kD, 0.0f, 0},               // shut
  };
  for (const auto& s : steps) {
    Run(std::vector<float>(static_cast<size_t>(s.samples), 0.5f));
    EXPECT_EQ(fx->Envelope(), s.envelope);
    EXPECT_EQ(static_cast<int32_t>(fx->FGateState), s.state) << s.envelope;
  }
}

// From shut, a burst above the threshold opens the gate by 1/A per sample; the burst and the
// H samples after it keep opening, and the (H + 1)-th quiet sample is the first to close.
TEST_F(GateTest, BurstOpensAtTheAttackRateAndHoldsForHSamples) {
  for (int burst : {1, 10, 127, 128, 5000}) {
    Reopen();
    ExactSteps();
    Run(std::vector<float>(kH + 1 + kD, 0.5f));  // shut
    ASSERT_EQ(fx->Envelope(), 0.0f);
    std::vector<float> in(static_cast<size_t>(burst), 1.5f);
    in.resize(static_cast<size_t>(burst + kH + 10), 0.5f);
    const std::vector<float> out = Run(in);
    std::vector<float> env(out.size());
    for (size_t i = 0; i < out.size(); ++i) env[i] = out[i] / (in[i] * 2.0f);
    for (int i = 0; i < burst + kH; ++i) {
      const float rising = static_cast<float>(i + 1) / kA;
      ASSERT_EQ(env[i], rising < 1.0f ? rising : 1.0f) << "burst " << burst << " sample " << i;
    }
    EXPECT_EQ(env[burst + kH], env[burst + kH - 1] - 1.0f / kD) << burst;
  }
}

// Only a level strictly above the threshold restarts the hold, on either channel, either sign.
TEST_F(GateTest, OnlyALevelAboveTheThresholdRestartsTheHold) {
  const float justAbove = std::nextafter(1.0f, 2.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float left, right;
    int firstClosing;
  } cases[] = {
      {1.0f, 0.5f, kH + 1},          {0.5f, -1.0f, kH + 1},         {nan, 0.5f, kH + 1},
      {justAbove, 0.5f, 40 + kH + 1}, {0.5f, -justAbove, 40 + kH + 1}, {-justAbove, nan, 40 + kH + 1},
  };
  for (const auto& c : cases) {
    Reopen();
    ExactSteps();
    std::vector<float> left(200, 0.5f), right(200, 0.5f);
    left[40] = c.left;
    right[40] = c.right;
    const std::vector<float> out = Run(left, right);
    int first = -1;
    for (int i = 41; i < 200 && first < 0; ++i)
      if (out[i] < 1.0f) first = i;
    EXPECT_EQ(first, c.firstClosing) << c.left << " " << c.right;
  }
}

TEST_F(GateTest, MonoInputDrivesDetectionAndBothOutputs) {
  host.secondInputConnected = false;
  ExactSteps();
  StereoBlock block(200);
  std::fill(block.inL.begin(), block.inL.end(), 0.5f);
  std::fill(block.inR.begin(), block.inR.end(), 3.0f);  // would hold the gate open if read
  block.Replace(effect);
  EXPECT_EQ(block.outR, block.outL);
  EXPECT_EQ(block.outL[kH], 1.0f);
  EXPECT_EQ(block.outL[kH + 1], 1.0f - 1.0f / kD);
  EXPECT_EQ(host.CallsOf(audioMasterPinConnected).size(), 1u);  // asked once per call
}

// With the gain at 0 dB the open gate doubles its input; process adds what processReplacing stores.
TEST_F(GateTest, ZeroDecibelsDoublesTheInputInBothCalls) {
  Set(3, 2.0f / 3.0f);
  Set(7, 0.0f);
  StereoBlock block = NoiseBlock(3000, 1, 2, 1.0f);
  block.Replace(effect);
  for (int k = 0; k < 3000; ++k) {
    ASSERT_EQ(block.outL[k], 2.0f * block.inL[k]) << k;
    ASSERT_EQ(block.outR[k], 2.0f * block.inR[k]) << k;
  }
  std::fill(block.outL.begin(), block.outL.end(), 0.25f);
  std::fill(block.outR.begin(), block.outR.end(), -0.25f);
  block.Accumulate(effect);
  for (int k = 0; k < 3000; ++k) {
    ASSERT_EQ(block.outL[k], 0.25f + 2.0f * block.inL[k]) << k;
    ASSERT_EQ(block.outR[k], -0.25f + 2.0f * block.inR[k]) << k;
  }
}

// Negative output and the right channel never raise the peak: it halves in about 17328 samples.
TEST_F(GateTest, PeakFollowsOnlyThePositiveLeftOutput) {
  ExactSteps(true);
  Set(7, 0.0f);
  Run(std::vector<float>(10, 0.25f));
  ASSERT_EQ(static_cast<float>(fx->FVuPeak), 0.5f);
  const std::vector<float> out = Run(std::vector<float>(17328, -0.9f), std::vector<float>(17328, 0.9f));
  EXPECT_EQ(out.back(), -1.8f);  // the gate stayed open
  EXPECT_NEAR(fx->FVuPeak, 0.25f, 0.25f * 1e-3f);
}

TEST_F(GateTest, BypassCopiesBitForBitAndFreezesEveryState) {
  auto* editor = ReplaceEditor<CountingEditor>(fx);
  ExactSteps();
  Run(std::vector<float>(kH + 100, 0.5f));  // part-way closed, some peak
  const float envelope = fx->Envelope(), peak = fx->FVuPeak;
  const int32_t hold = fx->HoldCount(), posts = fx->PostCount(), state = fx->FGateState;

  Set(2, 1.0f);
  uint32_t nanBits = 0x7fc12345u;
  float payloadNan;
  std::memcpy(&payloadNan, &nanBits, sizeof payloadNan);
  const std::vector<float> special = {payloadNan, -0.0f, 1e-40f, -std::numeric_limits<float>::infinity(), 7.0f};
  StereoBlock block(3000);
  for (int k = 0; k < 3000; ++k) {
    block.inL[k] = special[k % special.size()];
    block.inR[k] = special[(k + 2) % special.size()];
  }
  block.Replace(effect);
  EXPECT_EQ(std::memcmp(block.outL.data(), block.inL.data(), 3000 * sizeof(float)), 0);
  EXPECT_EQ(std::memcmp(block.outR.data(), block.inR.data(), 3000 * sizeof(float)), 0);

  block.inL = Noise(3000, 3, 1.0f);
  block.inR = Noise(3000, 4, 1.0f);
  std::fill(block.outL.begin(), block.outL.end(), 0.5f);
  std::fill(block.outR.begin(), block.outR.end(), 0.5f);
  block.Accumulate(effect);
  for (int k = 0; k < 3000; ++k) {
    ASSERT_EQ(block.outL[k], 0.5f + block.inL[k]) << k;
    ASSERT_EQ(block.outR[k], 0.5f + block.inR[k]) << k;
  }

  EXPECT_EQ(fx->Envelope(), envelope);
  EXPECT_EQ(static_cast<float>(fx->FVuPeak), peak);
  EXPECT_EQ(fx->HoldCount(), hold);
  EXPECT_EQ(fx->PostCount(), posts);
  EXPECT_EQ(static_cast<int32_t>(fx->FGateState), state);
  EXPECT_EQ(editor->posts, 0);
}

// The editor is asked first at the 2049th sample processed outside bypass, counted across calls.
TEST(GateMeterRequests, FirstAtThe2049thProcessedSampleWhateverTheBlocks) {
  constexpr int kBypassed = -1000000;  // marks a bypassed block of 5000 samples
  const struct {
    std::vector<int> blocks;
    std::vector<int> postsAfter;
  } cases[] = {
      {{2048, 1}, {0, 1}},
      {{2049}, {1}},
      {{1000, 1048, 1}, {0, 0, 1}},
      {{2047, 3, 2047, 1}, {0, 1, 1, 2}},
      {{5000}, {2}},
      {{2000, kBypassed, 48, 1}, {0, 0, 0, 1}},
      {{2048, 0, -5, 1}, {0, 0, 0, 1}},
  };
  for (const auto& c : cases) {
    MockHost host;
    AEffect* effect = CreatePluginEffect<AGate>(MockHost::Callback);
    auto* fx = static_cast<AGate*>(effect->object);
    auto* editor = ReplaceEditor<CountingEditor>(fx);
    for (size_t b = 0; b < c.blocks.size(); ++b) {
      const bool bypassed = c.blocks[b] == kBypassed;
      effect->setParameter(effect, 2, bypassed ? 1.0f : 0.0f);
      StereoBlock block(bypassed ? 5000 : static_cast<size_t>(std::max(c.blocks[b], 0)), 0.1f);
      float* in[2] = {block.inL.data(), block.inR.data()};
      float* out[2] = {block.outL.data(), block.outR.data()};
      effect->processReplacing(effect, in, out, bypassed ? 5000 : c.blocks[b]);
      EXPECT_EQ(editor->posts, c.postsAfter[b]) << "block " << b;
    }
    Dispatch(effect, effClose);
  }
  MockHost host;
  AEffect* effect = CreatePluginEffect<AGate>(MockHost::Callback);
  auto* fx = static_cast<AGate*>(effect->object);
  auto* editor = ReplaceEditor<CountingEditor>(fx);
  StereoBlock one(1, 0.1f);
  for (int k = 1; k <= 2049; ++k) {
    one.Accumulate(effect);
    ASSERT_EQ(editor->posts, k == 2049 ? 1 : 0) << k;
  }
  Dispatch(effect, effClose);
}

}  // namespace
