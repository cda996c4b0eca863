// Input and settings that must not disable the compressor for good: samples that are not
// finite, a single absurdly large sample, hours of loud material, parameters that are not
// numbers.
#include <limits>

#include "CompressorFixture.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class CompressorRecoveryTest : public CompressorTest {
 protected:
  // A square of 0.5 on both channels (0 dB on the detector) against -27 dB at 20:1; the linear
  // law and the shortest release bring the gain back within 1765 samples of a disturbance.
  void SetUp() override {
    CompressorTest::SetUp();
    Set(6, 0.5f);
    Set(3, 1.0f);
    Set(7, 1.0f);
    Set(5, 0.0f);
    settled = std::pow(10.0f, (fx->FThresholdDB * (1.0f - 1.0f / fx->FRatioFactor)) / 20.0f);
  }
  void Tone(size_t frames, StereoBlock* keep = nullptr) {
    StereoBlock block(frames);
    block.inL = block.inR = Square8(frames, 0.5f);
    Run(block);
    if (keep) *keep = block;
  }
  void ExpectDetectingTheToneAgain() {
    EXPECT_NEAR(fx->SmoothGain(), settled, 1e-4f * settled);
    EXPECT_NEAR(fx->Detector().HighSum(), 128.0, 1e-9);
    EXPECT_NEAR(fx->Detector().LowSum(), 0.0, 1e-9);
    EXPECT_NEAR(fx->Detector().MonoSum(), 0.0, 1e-9);
  }
  float settled = 0.0f;
};

// Samples that are not finite count as silence for the detector: within one ring length after
// they stop, the tone measures and is compressed as before. The audio path passes them on.
TEST_F(CompressorRecoveryTest, NonFiniteSamplesDoNotStayInTheDetector) {
  Tone(4096);
  ASSERT_NEAR(fx->SmoothGain(), settled, 1e-4f * settled);
  StereoBlock bad(48);
  bad.inL = Square8(48, 0.5f);
  bad.inR = bad.inL;
  for (size_t k = 0; k < 48; k += 3) {
    bad.inL[k] = kNaN;
    bad.inR[k + 1] = kInf;
    bad.inL[k + 2] = -kInf;
  }
  Run(bad);
  StereoBlock after(2048);
  Tone(2048, &after);
  EXPECT_TRUE(std::isnan(after.outL[12]));  // the bad samples leave the delay line as they came
  for (size_t k = 60; k < 2048; ++k) ASSERT_TRUE(std::isfinite(after.outL[k])) << k;
  ExpectDetectingTheToneAgain();
}

// One huge finite sample leaves a rounding residue in the running sums that would hold the
// detector high for ever; the sums are taken afresh once per ring length, so two ring lengths
// later the tone measures as before.
TEST_F(CompressorRecoveryTest, OneHugeSampleIsForgottenWithinTwoRingLengths) {
  Tone(4000);
  StereoBlock spike(1);
  spike.inL[0] = 1e30f;
  Run(spike);
  Tone(100);
  EXPECT_LT(fx->SmoothGain(), settled / 10.0f);
  Tone(2 * 2048 + 1765);
  ExpectDetectingTheToneAgain();
}

// Parameters that are not numbers and a sample rate below zero leave no value that is not a
// number in the state, and once repaired the compressor works as before.
TEST_F(CompressorRecoveryTest, ParametersThatAreNotNumbersDoNotPoisonTheGain) {
  Tone(2048);
  for (int32_t index : {3, 4, 5, 6}) Set(index, kNaN);
  Tone(1000);
  EXPECT_TRUE(std::isfinite(fx->SmoothGain()));
  Set(7, 1.0f);
  Dispatch(effect, effSetSampleRate, 0, 0, nullptr, -44100.0f);
  Tone(1000);
  EXPECT_TRUE(std::isfinite(fx->SmoothGain()));
  Dispatch(effect, effSetSampleRate, 0, 0, nullptr, 44100.0f);
  Set(6, 0.5f);
  Set(3, 1.0f);
  Set(4, 0.075f);
  Set(5, 0.0f);
  Tone(4096);
  ExpectDetectingTheToneAgain();
}

// A minute of loud noise, then silence: the sums return to exactly 0, so the input meter only
// decays and the gain comes back to 1.
TEST_F(CompressorTest, LoudMaterialLeavesNoResidueInSilence) {
  Set(6, 0.0f);  // -60 dB, the lowest threshold
  const std::vector<float> left = Noise(44100, 12), right = Noise(44100, 13);
  StereoBlock block(44100);
  block.inL = left;
  block.inR = right;
  for (int second = 0; second < 60; ++second) Run(block);
  ASSERT_LT(fx->SmoothGain(), 0.5f);
  RunSilence(2 * 2048);
  EXPECT_EQ(fx->Detector().MonoSum(), 0.0);
  EXPECT_EQ(fx->Detector().HighSum(), 0.0);
  EXPECT_EQ(fx->Detector().LowSum(), 0.0);
  RunSilence(1025 - fx->PostCount());
  const float held = fx->FInPeak;
  RunSilence(1025);
  EXPECT_EQ(fx->FInPeak, held * 0.92f);
  RunSilence(10 * 44100);
  EXPECT_NEAR(fx->SmoothGain(), 1.0f, 10585.0f / 16777216.0f);
}

// A Gain that is not a finite number maps as 0 (-40 dB of make-up): every output sample stays
// finite and equals what Gain 0 gives.
TEST_F(CompressorTest, GainThatIsNotANumberMapsAsZero) {
  StereoBlock reference = NoiseBlock(3000, 14, 15, 0.5f);
  Set(9, 0.0f);
  Run(reference);
  for (float v : {kNaN, kInf, -kInf}) {
    Reopen();
    Set(9, v);
    StereoBlock block = NoiseBlock(3000, 14, 15, 0.5f);
    Run(block);
    EXPECT_EQ(block.outL, reference.outL) << v;
    EXPECT_EQ(block.outR, reference.outR) << v;
  }
}

}  // namespace
