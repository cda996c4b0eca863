// The gain computer and the smoothing laws: the settled gain a ratio predicts, the attack and
// release counts, an attack of 0 in both laws, and the meters' LinToDB.
#include <algorithm>
#include <cfloat>
#include <cstring>
#include <limits>

#include "CompressorFixture.h"
#include "CompressorMappings.h"
#include "FloatMode.h"
#include "GainComputer.h"
#include "GainSmoother.h"
#include "LinToDB.h"
#include "VectorKernel.h"

namespace {

// The gain that brings the level D (dB) down to (D - Th) / R + Th, computed directly in double.
double PredictedGain(double levelDB, double thresholdDB, double ratio) {
  if (!(levelDB > thresholdDB)) return 1.0;
  const double out = (levelDB - thresholdDB) / ratio + thresholdDB;
  return std::pow(10.0, out / 20.0) / std::pow(10.0, levelDB / 20.0);
}

TEST(CompressorGainComputer, MatchesTheRatioFormulaOverTheWholeRange) {
  std::vector<float> levels;
  for (double db = -200.0; db <= 60.0; db += 0.37) levels.push_back(static_cast<float>(std::pow(10.0, db / 20.0)));
  levels.push_back(0.0f);
  levels.push_back(std::numeric_limits<float>::infinity());
  std::vector<float> target(levels.size());
  for (float threshold : {-60.0f, -27.0f, -0.5f, 6.0f}) {
    for (float ratio : {1.0f, 1.5f, 4.0f, 20.0f, std::numeric_limits<float>::infinity()}) {
      compressor::TargetGains(levels.data(), static_cast<int32_t>(levels.size()), threshold, ratio, target.data());
      for (size_t k = 0; k + 2 < levels.size(); ++k) {
        const double want = PredictedGain(20.0 * std::log10(static_cast<double>(levels[k])), threshold, ratio);
        ASSERT_NEAR(target[k], want, 2e-6 * want + 1e-37) << levels[k] << " " << threshold << " " << ratio;
      }
      EXPECT_EQ(target[levels.size() - 2], 1.0f);  // silence
      // An infinite level is compressed at least as much as the loudest finite one.
      EXPECT_LE(target.back(), target[levels.size() - 3]);
      EXPECT_GE(target.back(), 0.0f);
    }
  }
}

// The block is computed eight, four or one at a time depending on its length and the
// processor; every way gives each sample the same gain, bit for bit, so the host's block sizes
// never change the sound.
TEST(CompressorGainComputer, GivesTheSameGainWhateverTheBlockLength) {
  std::vector<float> levels = Noise(67, 21, 1.0f);
  for (float& x : levels) x = std::fabs(x) * 4.0f;
  levels[5] = 0.0f;
  levels[30] = 1e-40f;
  std::vector<float> whole(levels.size()), single(levels.size());
  compressor::TargetGains(levels.data(), static_cast<int32_t>(levels.size()), -30.0f, 7.0f, whole.data());
  for (size_t k = 0; k < levels.size(); ++k) compressor::TargetGains(&levels[k], 1, -30.0f, 7.0f, &single[k]);
  EXPECT_EQ(whole, single);
}

// Both copies of the kernel, and the one sample at a time form, give every level the same
// gain bit for bit, including silence, levels below the smallest normal, infinity and NaN.
TEST(CompressorGainComputer, BaselineAndAvx2CopiesAgreeBitForBit) {
  std::vector<float> levels = Noise(1000, 23, 1.0f);
  for (size_t k = 0; k < levels.size(); ++k) levels[k] = std::fabs(levels[k]) * static_cast<float>(k % 9) * 0.7f;
  for (float special : {0.0f, 1e-40f, FLT_MIN, 1e-30f, 64.0f, std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()})
    levels.push_back(special);
  const auto n = static_cast<int32_t>(levels.size());
  ScopedFloatMode mode(Rounding::ToNearest);
  for (float ratio : {1.0f, 4.0f, 20.0f}) {
    const float perDB = compressor::OctavesPerDBOfOvershoot(ratio);
    std::vector<float> baseline(levels.size()), wide(levels.size()), single(levels.size());
    compressor::TargetGainsBaseline(levels.data(), n, -30.0f, perDB, baseline.data());
    for (int32_t k = 0; k < n; ++k) compressor::TargetGainsBaseline(&levels[k], 1, -30.0f, perDB, &single[k]);
    EXPECT_EQ(0, std::memcmp(baseline.data(), single.data(), levels.size() * sizeof(float))) << ratio;
    if (!ProcessorHasAvx2()) continue;
    compressor::TargetGainsAvx2(levels.data(), n, -30.0f, perDB, wide.data());
    EXPECT_EQ(0, std::memcmp(baseline.data(), wide.data(), levels.size() * sizeof(float))) << ratio;
  }
}

// The exponential law is a weighted mean of gain and target, so it never rises above 1.
TEST(CompressorGainSmoother, ExponentialLawStaysAtOrBelowOne) {
  std::vector<float> target = Noise(5000, 22, 1.0f), gain(5000);
  for (float& t : target) t = t > 0.0f ? 1.0f : std::fabs(t);
  for (float count : {1.0f, 2.0f, 3.0f, 51.0f, 10585.0f}) {
    const compressor::SmoothingLaw law{false, 1.0f / count, 1.0f / (count + 1.0f)};
    compressor::SmoothGains(1.0, law, target.data(), gain.data(), 5000);
    EXPECT_LE(*std::max_element(gain.begin(), gain.end()), 1.0f) << count;
  }
}

// The exponential law's 1/e time is its count N (the ideal is N - 1/2 frames) within 0.01 %, at
// the longest attack and release and common sample rates, rising and falling.
TEST(CompressorGainSmoother, ExponentialLawTakesItsCountToCoverAllButOneOverE) {
  const float attackMs = compressor::AttackMs(1.0f), releaseMs = compressor::ReleaseMs(1.0f);
  for (float rate : {44100.0f, 96000.0f, 192000.0f}) {
    const compressor::SmoothingLaw law = compressor::MakeSmoothingLaw(false, attackMs, releaseMs, rate);
    const struct {
      const char* what;
      float from, to, count;
    } cases[] = {{"attack", 1.0f, 0.1f, 1.0f / law.attackStep},
                 {"attack", 0.5f, 0.001f, 1.0f / law.attackStep},
                 {"release", 0.1f, 1.0f, 1.0f / law.releaseStep},
                 {"release", 0.5f, 1.0f, 1.0f / law.releaseStep}};
    for (const auto& c : cases) {
      const double remaining = std::fabs(static_cast<double>(c.to) - c.from) / std::exp(1.0);
      std::vector<float> target(4096, c.to), gain(4096);
      double g = c.from;
      int64_t frames = 0;
      for (bool reached = false; !reached && frames < 4 * static_cast<int64_t>(c.count);) {
        g = compressor::SmoothGains(g, law, target.data(), gain.data(), 4096);
        for (int32_t k = 0; k < 4096 && !reached; ++k) {
          ++frames;
          reached = std::fabs(static_cast<double>(c.to) - gain[k]) <= remaining;
        }
      }
      EXPECT_NEAR(static_cast<double>(frames), c.count - 0.5, 1e-4 * c.count)
          << c.what << " from " << c.from << " to " << c.to << " at " << rate;
    }
  }
}

// A steady square of amplitude a on both channels measures exactly 2a; after settling, the
// output is the input times the predicted gain. (The linear law with the shortest times lands
// on the target exactly; the exponential one approaches it within float rounding.)
TEST_F(CompressorTest, SteadyToneSettlesToThePredictedGain) {
  const struct {
    float thresholdX, ratioX, amplitude;
  } cases[] = {{0.5f, 0.175f, 0.5f}, {0.5f, 1.0f, 0.5f}, {0.8f, 0.5f, 0.5f}, {0.3f, 0.175f, 0.1f},
               {0.0f, 1.0f, 0.01f},  {0.5f, 0.0f, 0.5f}, {1.0f, 1.0f, 0.5f}, {0.95f, 1.0f, 0.9f}};
  for (const auto& c : cases) {
    Reopen();  // a fresh effect for each case
    Set(6, c.thresholdX);
    Set(3, c.ratioX);
    Set(7, 1.0f);
    Set(4, 0.0f);
    Set(5, 0.0f);
    StereoBlock block(8192);
    block.inL = block.inR = Square8(8192, c.amplitude);
    Run(block);
    const double levelDB = 20.0 * std::log10(2.0 * c.amplitude);
    const double want = PredictedGain(levelDB, fx->FThresholdDB, fx->FRatioFactor);
    EXPECT_NEAR(fx->SmoothGain(), want, 1e-5 * want) << c.thresholdX << " " << c.ratioX << " " << c.amplitude;
    for (size_t k = 8100; k < 8192; ++k)
      ASSERT_NEAR(block.outL[k], block.inL[k - 60] * want, 1e-5 * c.amplitude * want) << k;
  }
}

class CompressorCountTest : public CompressorTest {
 protected:
  // A square 60 dB above the threshold of -60 dB at 20:1, the gain first held at 1 by a
  // threshold of +6 dB: the gain after one frame of attack.
  float GainAfterOneAttackFrame() {
    Set(6, 1.0f);
    Set(3, 1.0f);
    StereoBlock warm(2048);
    warm.inL = warm.inR = Square8(2048, 0.5f);
    Run(warm);
    EXPECT_EQ(fx->SmoothGain(), 1.0f);
    Set(6, 0.0f);
    StereoBlock one(1, 0.5f);
    Run(one);
    return fx->SmoothGain();
  }
  // The same square held at its settled gain (attack 0), then the threshold raised out of
  // reach: the gain gained in one frame of release.
  float ReleaseStep() {
    Set(4, 0.0f);
    Set(6, 0.0f);
    Set(3, 1.0f);
    StereoBlock loud(2048);
    loud.inL = loud.inR = Square8(2048, 0.5f);
    Run(loud);
    const float before = fx->SmoothGain();
    Set(6, 1.0f);
    StereoBlock one(1, 0.5f);
    Run(one);
    return fx->SmoothGain() - before;
  }
};

// Counts are the time in samples rounded to nearest with ties to even, plus one; the linear law
// steps by one over the count.
TEST_F(CompressorCountTest, AttackAndReleaseCountsRoundHalfToEven) {
  const struct {
    float sampleRate, attackX;
    double count;
  } attacks[] = {{44100.0f, 0.075f, 51.0}, {50.0f, 0.5f, 3.0}, {70.0f, 0.5f, 5.0}, {48000.0f, 1.0f, 9601.0}};
  for (const auto& c : attacks) {
    Reopen();
    Set(7, 1.0f);
    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, c.sampleRate);
    Set(4, c.attackX);
    EXPECT_NEAR(1.0 / (1.0 - GainAfterOneAttackFrame()), c.count, 1e-3 * c.count) << c.sampleRate << " " << c.attackX;
  }
  const struct {
    float sampleRate, releaseX;
    double count;
  } releases[] = {{44100.0f, 0.2f, 10585.0}, {48000.0f, 0.2f, 11521.0}, {44100.0f, 0.0f, 1765.0},
                  {22050.0f, 0.1f, 1985.0}};  // 90 ms: exactly 1984.5 samples, to even
  for (const auto& c : releases) {
    Reopen();
    Set(7, 1.0f);
    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, c.sampleRate);
    Set(5, c.releaseX);
    EXPECT_NEAR(1.0 / ReleaseStep(), c.count, 0.05) << c.sampleRate << " " << c.releaseX;
  }
}

// Attack 0 ms gives a count of 1: both laws reach the target in one sample.
TEST_F(CompressorCountTest, AttackZeroReachesTheTargetAtOnceInBothLaws) {
  const double want = PredictedGain(0.0, -60.0, 20.0);
  for (float mode : {0.0f, 1.0f}) {
    Reopen();
    Set(7, mode);
    Set(4, 0.0f);
    EXPECT_NEAR(GainAfterOneAttackFrame(), want, 1e-5 * want) << mode;
  }
  // With the default attack of 51 samples the exponential law moves a 51st of the way.
  Reopen();
  EXPECT_NEAR(GainAfterOneAttackFrame(), 1.0 + (want - 1.0) / 51.0, 1e-6);
}

// In silence the gain returns to 1 at the release rate: exponentially by default.
TEST_F(CompressorCountTest, SilenceReleasesTheGainTowardsOne) {
  Set(4, 0.0f);
  Set(6, 0.0f);
  Set(3, 1.0f);
  StereoBlock loud(2048);
  loud.inL = loud.inR = Square8(2048, 0.5f);
  Run(loud);
  RunSilence(2000);  // the detector's windows empty
  const double g0 = fx->SmoothGain();
  RunSilence(1000);
  const double g1 = fx->SmoothGain();
  EXPECT_NEAR(1.0 - g1, (1.0 - g0) * std::pow(1.0 - 1.0 / 10585.0, 1000.0), 3e-5);
  // Single precision ends the approach within about count x 2^-24 of 1 (0.003 dB here).
  RunSilence(200000);
  EXPECT_NEAR(fx->SmoothGain(), 1.0f, 10585.0f / 16777216.0f);
}

TEST(CompressorLinToDB, ConvertsLevelsAndRefusesWhatIsNotAbove0) {
  EXPECT_EQ(LinToDB(1.0f), 0.0f);
  EXPECT_NEAR(LinToDB(2.0f), 6.0206f, 1e-4f);
  EXPECT_NEAR(LinToDB(0.5f), -6.0206f, 1e-4f);
  EXPECT_NEAR(LinToDB(1e-3f), -60.0f, 1e-4f);
  for (float x : {0.0f, -0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) EXPECT_EQ(LinToDB(x), -99.0f) << x;
}

}  // namespace
