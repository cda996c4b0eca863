// The compressor's audio path: the 60-sample delay, make-up gain, silence, bypass, the mono
// input rule, the meter period and independence from the host's block sizes.
#include <algorithm>

#include "CompressorFixture.h"

namespace {

TEST_F(CompressorTest, SilenceStaysSilent) {
  StereoBlock block(5000);
  Run(block);
  for (size_t k = 0; k < block.outL.size(); ++k) {
    ASSERT_EQ(block.outL[k], 0.0f) << k;
    ASSERT_EQ(block.outR[k], 0.0f) << k;
  }
  EXPECT_EQ(fx->SmoothGain(), 1.0f);
  EXPECT_EQ(fx->FInPeak, 0.0f);
  EXPECT_EQ(fx->FOutPeak, 0.0f);
  EXPECT_EQ(fx->WritePos(), 5000u);
}

// Below the threshold each output sample grows by the input 60 samples earlier times the
// make-up factor, across blocks of any size.
TEST_F(CompressorTest, BelowTheThresholdAddsTheInputSixtySamplesLater) {
  Set(6, 1.0f);  // +6 dB: noise of 0.1 never reaches it
  const struct {
    float gain;
    float factor;
  } cases[] = {{0.5f, 1.0f}, {1.0f, 100.0f}, {0.0f, 0.01f}, {0.75f, 10.0f}};
  for (const auto& c : cases) {
    Set(9, c.gain);
    const std::vector<float> left = Noise(3000, 1, 0.1f);
    const std::vector<float> right = Noise(3000, 2, 0.1f);
    std::vector<float> outL, outR;
    size_t start = 0;
    for (size_t frames : {1u, 37u, 64u, 100u, 1025u, 1773u}) {
      StereoBlock block(frames);
      std::copy_n(left.begin() + static_cast<long>(start), frames, block.inL.begin());
      std::copy_n(right.begin() + static_cast<long>(start), frames, block.inR.begin());
      block.outL.assign(frames, 0.25f);  // the result is added to what the host's buffers hold
      block.outR.assign(frames, -0.25f);
      Run(block);
      outL.insert(outL.end(), block.outL.begin(), block.outL.end());
      outR.insert(outR.end(), block.outR.begin(), block.outR.end());
      start += frames;
    }
    ASSERT_EQ(fx->SmoothGain(), 1.0f) << c.gain;
    for (size_t k = 0; k < 60; ++k) ASSERT_EQ(outL[k], 0.25f) << k;  // the delay line held silence
    for (size_t k = 60; k < outL.size(); ++k) {
      const double wantL = 0.25 + static_cast<double>(left[k - 60]) * c.factor;
      const double wantR = -0.25 + static_cast<double>(right[k - 60]) * c.factor;
      ASSERT_NEAR(outL[k], wantL, 1e-6 * (1.0 + std::fabs(wantL))) << c.gain << " at " << k;
      ASSERT_NEAR(outR[k], wantR, 1e-6 * (1.0 + std::fabs(wantR))) << c.gain << " at " << k;
    }
    // The next case starts with the last 60 samples of this one in the delay line.
    RunSilence(60);
  }
}

// The delay the effect declares to the host is the one its output has: an impulse comes out
// that many samples later, and nothing before.
TEST_F(CompressorTest, DeclaresTheDelayItsOutputHas) {
  Set(6, 1.0f);
  StereoBlock block(256);
  block.inL[0] = block.inR[0] = 0.5f;
  Run(block);
  const auto peak = std::max_element(block.outL.begin(), block.outL.end());
  EXPECT_EQ(*peak, 0.5f);
  EXPECT_EQ(peak - block.outL.begin(), effect->initialDelay);
  EXPECT_EQ(effect->initialDelay, 60);
}

TEST_F(CompressorTest, UnconnectedRightInputFeedsBothChannelsFromTheLeft) {
  host.secondInputConnected = false;
  Set(6, 0.5f);  // -27 dB
  Set(3, 1.0f);  // 20:1
  Set(7, 1.0f);  // the linear law with the shortest times settles exactly
  Set(4, 0.0f);
  Set(5, 0.0f);
  StereoBlock block(4096);
  block.inL = Square8(4096, 0.25f);  // the detector sees twice the left: 0.5, about -6 dB
  block.inR = Noise(4096, 3, 1.0f);  // must be ignored
  Run(block);
  const float expected = std::pow(10.0f, -(20.0f * std::log10(0.5f) - fx->FThresholdDB) * (1.0f - 1.0f / 20.0f) / 20.0f);
  EXPECT_NEAR(fx->SmoothGain(), expected, expected * 1e-4f);
  for (size_t k = 4000; k < 4096; ++k) {
    EXPECT_EQ(block.outR[k], block.outL[k]) << k;
    EXPECT_NEAR(block.outL[k], block.inL[k - 60] * expected, 1e-4f * expected) << k;
  }
}

// Bypassed, the inputs are added unchanged but for the declared delay, so a host's delay
// compensation holds either way: the first 60 samples are the last ones before the bypass.
TEST_F(CompressorTest, BypassAddsTheInputsWithTheDeclaredDelayAndEmptiesTheMeters) {
  StereoBlock loud = NoiseBlock(2000, 4, 5, 0.9f);
  Run(loud);
  const float inPeak = fx->FInPeak, outPeak = fx->FOutPeak, gain = fx->SmoothGain();
  const uint32_t writePos = fx->WritePos();
  const int32_t postCount = fx->PostCount();
  ASSERT_GT(inPeak, 0.0f);
  ASSERT_GT(outPeak, 0.0f);

  Set(2, 1.0f);
  StereoBlock block = NoiseBlock(300, 6, 7);
  block.outL.assign(300, 0.5f);
  Run(block);
  for (size_t k = 0; k < 300; ++k) {
    const float wantL = k < 60 ? loud.inL[2000 - 60 + k] : block.inL[k - 60];
    const float wantR = k < 60 ? loud.inR[2000 - 60 + k] : block.inR[k - 60];
    ASSERT_EQ(block.outL[k], 0.5f + wantL) << k;
    ASSERT_EQ(block.outR[k], wantR) << k;
  }
  EXPECT_EQ(fx->FMeterGain, 1.0f);
  EXPECT_EQ(fx->FInPeak, inPeak * 0.6f);
  EXPECT_EQ(fx->FOutPeak, outPeak * 0.6f);
  // An empty bypassed block decays the meters once more; the detector stays as it was.
  StereoBlock empty(0);
  Run(empty);
  EXPECT_EQ(fx->FInPeak, inPeak * 0.6f * 0.6f);
  EXPECT_EQ(fx->SmoothGain(), gain);
  EXPECT_EQ(fx->WritePos(), writePos);
  EXPECT_EQ(fx->PostCount(), postCount);

  host.secondInputConnected = false;
  StereoBlock mono(150);
  mono.inL = Noise(150, 8);
  Run(mono);
  for (size_t k = 60; k < 150; ++k) ASSERT_EQ(mono.outR[k], mono.inL[k - 60]) << k;
}

TEST_F(CompressorTest, EmptyBlockChangesNothing) {
  StereoBlock loud(1500);
  loud.inL = Noise(1500, 9);
  Run(loud);
  const float inPeak = fx->FInPeak, outPeak = fx->FOutPeak, gain = fx->SmoothGain();
  for (int32_t frames : {0, -5}) {
    float sentinel = 7.0f;
    float* in[2] = {&sentinel, &sentinel};
    float* out[2] = {&sentinel, &sentinel};
    effect->process(effect, in, out, frames);
    EXPECT_EQ(sentinel, 7.0f);
  }
  EXPECT_EQ(fx->FInPeak, inPeak);
  EXPECT_EQ(fx->FOutPeak, outPeak);
  EXPECT_EQ(fx->SmoothGain(), gain);
  EXPECT_EQ(fx->WritePos(), 1500u);
}

// Every 1025 samples the gain is latched for the meter and the held peaks are capped at 2 and
// decayed by 0.92, wherever the host's blocks begin and end.
TEST_F(CompressorTest, MetersUpdateEvery1025Samples) {
  Set(6, 1.0f);
  Set(9, 1.0f);  // +40 dB: the output peak passes the cap
  StereoBlock first(1000, 0.05f);
  Run(first);
  EXPECT_EQ(fx->FMeterGain, 0.0f);
  EXPECT_FLOAT_EQ(fx->FOutPeak, 5.0f);
  StereoBlock second(24, 0.05f);
  Run(second);
  EXPECT_EQ(fx->PostCount(), 1024);
  EXPECT_EQ(fx->FMeterGain, 0.0f);
  StereoBlock third(1, 0.05f);
  Run(third);
  EXPECT_EQ(fx->PostCount(), 0);
  EXPECT_EQ(fx->FMeterGain, fx->SmoothGain());
  EXPECT_EQ(fx->FOutPeak, 2.0f * 0.92f);
  // In the silence that follows, the delay line still gives 60 loud samples, then the held
  // peak only decays, once per update.
  RunSilence(2050);
  EXPECT_EQ(fx->PostCount(), 0);
  EXPECT_EQ(fx->FOutPeak, 2.0f * 0.92f * 0.92f);
}

// Block boundaries change nothing: one long block and many odd ones give the same samples and
// the same state, bit for bit.
TEST_F(CompressorTest, ResultDoesNotDependOnBlockSizes) {
  const size_t total = 20000;
  std::vector<float> left = Noise(total, 10), right = Noise(total, 11);
  for (size_t k = 0; k < total; ++k) {  // a level that swells and fades around the threshold
    const float envelope = 0.5f + 0.5f * std::sin(static_cast<float>(k) * 0.0007f);
    left[k] *= envelope;
    right[k] *= envelope;
  }
  Set(6, 0.6f);
  Set(3, 0.5f);

  AEffect* other = CreatePluginEffect<ACompressor>(MockHost::Callback);
  ASSERT_NE(other, nullptr);
  other->setParameter(other, 6, 0.6f);
  other->setParameter(other, 3, 0.5f);
  auto* otherFx = static_cast<ACompressor*>(other->object);

  StereoBlock whole(total);
  whole.inL = left;
  whole.inR = right;
  Run(whole);

  std::vector<float> outL, outR;
  const size_t sizes[] = {1, 63, 64, 65, 1024, 1025, 2047, 2049, 333};
  for (size_t start = 0, i = 0; start < total; ++i) {
    const size_t frames = std::min(sizes[i % 9], total - start);
    StereoBlock block(frames);
    std::copy_n(left.begin() + static_cast<long>(start), frames, block.inL.begin());
    std::copy_n(right.begin() + static_cast<long>(start), frames, block.inR.begin());
    block.Accumulate(other);
    outL.insert(outL.end(), block.outL.begin(), block.outL.end());
    outR.insert(outR.end(), block.outR.begin(), block.outR.end());
    start += frames;
  }
  EXPECT_EQ(outL, whole.outL);
  EXPECT_EQ(outR, whole.outR);
  EXPECT_LT(fx->SmoothGain(), 1.0f);
  EXPECT_EQ(otherFx->SmoothGain(), fx->SmoothGain());
  EXPECT_EQ(otherFx->FInPeak, fx->FInPeak);
  EXPECT_EQ(otherFx->FOutPeak, fx->FOutPeak);
  EXPECT_EQ(otherFx->FMeterGain, fx->FMeterGain);
  Dispatch(other, effClose);
}

}  // namespace
