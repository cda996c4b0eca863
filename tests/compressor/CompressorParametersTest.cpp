// The compressor's declarations, its values after construction and what each parameter derives.
#include <cmath>
#include <cstring>
#include <limits>

#include "CompressorFixture.h"
#include "CompressorMappings.h"

namespace {

// Writes parameters by index through the fixture and compares what reads back with the values the
// effect derives from them. The mapping functions are also called directly, without an effect, to
// check their end points, order and handling of bad input. The last two tests run audio: one reads
// the held output peak through both getVu and the dispatcher, the other feeds two separate
// instances the same signal and compares their outputs.
TEST_F(CompressorTest, DeclaresItselfAsTheCompressor) {
  ExpectTheFamilysDeclarations(FourCharCode('k', 'S', 'q', 'z'), 10, 60);
}

TEST_F(CompressorTest, StartsWithTheDocumentedValues) {
  const std::pair<int32_t, float> expected[] = {{0, 0.0f}, {1, 0.0f}, {2, 0.0f},   {3, 0.175f}, {4, 0.075f},
                                                {5, 0.2f}, {6, 0.8f}, {7, 0.0f}, {8, 0.0f},    {9, 0.5f}};
  for (const auto& [index, value] : expected) EXPECT_EQ(Get(index), value) << index;
  EXPECT_EQ(fx->FGainDB, 0.0f);
  // Attack follows 200 x², so 0.075 gives 1.125 ms; release follows 40 + 5000 x², so 0.2 gives 240
  // ms.
  EXPECT_FLOAT_EQ(fx->FAttackMs, 1.125f);
  EXPECT_FLOAT_EQ(fx->FReleaseMs, 240.0f);
  EXPECT_FALSE(fx->FLinear);
  EXPECT_EQ(fx->SmoothGain(), 1.0f);
  EXPECT_EQ(fx->FInPeak, 0.0f);
  EXPECT_EQ(fx->FOutPeak, 0.0f);
  // Zero until the first meter update latches the gain, although the smoothed gain itself starts
  // at 1.
  EXPECT_EQ(fx->FMeterGain, 0.0f);
}

TEST_F(CompressorTest, DerivesGainAttackAndReleaseAtTheEndsOfTheirRanges) {
  struct Case {
    int32_t index;
    float x;
    // A pointer to member lets one loop check a different derived field in each row.
    Relaxed<float> ACompressor::*derived;
    float expected;
  };
  // The midpoints pin the curves: gain is linear, 80 x - 40, while the times are quadratic, so
  // attack at 0.5 is a quarter of 200, not half.
  const Case cases[] = {
      {9, 0.0f, &ACompressor::FGainDB, -40.0f},   {9, 0.5f, &ACompressor::FGainDB, 0.0f},
      {9, 1.0f, &ACompressor::FGainDB, 40.0f},    {9, 2.0f, &ACompressor::FGainDB, 120.0f},  // unclamped
      {4, 0.0f, &ACompressor::FAttackMs, 0.0f},   {4, 1.0f, &ACompressor::FAttackMs, 200.0f},
      {4, 0.5f, &ACompressor::FAttackMs, 50.0f},  {5, 0.0f, &ACompressor::FReleaseMs, 40.0f},
      {5, 1.0f, &ACompressor::FReleaseMs, 5040.0f}, {5, 0.5f, &ACompressor::FReleaseMs, 1290.0f},
  };
  for (const Case& c : cases) {
    Set(c.index, c.x);
    EXPECT_EQ(Get(c.index), c.x) << c.index;
    EXPECT_FLOAT_EQ(fx->*c.derived, c.expected) << c.index << " at " << c.x;
  }
}

TEST_F(CompressorTest, SwitchesTurnOnStrictlyAboveOneHalf) {
  Set(2, 0.5f);
  // A switch reads back as 0 or 1, not as the value sent.
  EXPECT_EQ(Get(2), 0.0f);
  Set(2, 0.51f);
  EXPECT_EQ(Get(2), 1.0f);
  EXPECT_TRUE(fx->FBypass);
  // The mode keeps the value as sent; the panel sends 1.0 for Lin and 0.0 for Exp.
  Set(7, 0.5f);
  EXPECT_FALSE(fx->FLinear);
  Set(7, 1.0f);
  EXPECT_TRUE(fx->FLinear);
  EXPECT_EQ(Get(7), 1.0f);
  Set(7, 0.0f);
  EXPECT_FALSE(fx->FLinear);
}

TEST_F(CompressorTest, IgnoresIndicesWithoutMeaning) {
  std::vector<float> before;
  // The snapshot of all ten values exposes a stray write that lands in a neighbouring parameter.
  for (int32_t index = 0; index < 10; ++index) before.push_back(Get(index));
  // 0, 1 and 8 lie within the ten indices but hold nothing; 10, -1 and 1000 lie outside them.
  for (int32_t index : {0, 1, 8, 10, -1, 1000}) {
    Set(index, 0.7f);
    EXPECT_EQ(Get(index), 0.0f) << index;
  }
  for (int32_t index = 0; index < 10; ++index) EXPECT_EQ(Get(index), before[static_cast<size_t>(index)]) << index;
  EXPECT_EQ(fx->FThresholdDB, compressor::ThresholdDB(0.8f));
}

// The three mappings left open: monotonic, the threshold spanning the detector's scale, the
// ratio never below 1 and never 0 whatever the host sends.
TEST(CompressorMappings, ThresholdAndRatioStayInTheirRanges) {
  EXPECT_FLOAT_EQ(compressor::ThresholdDB(0.0f), -60.0f);
  EXPECT_FLOAT_EQ(compressor::ThresholdDB(1.0f), 6.0f);
  EXPECT_FLOAT_EQ(compressor::RatioFactor(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(compressor::RatioFactor(1.0f), 20.0f);
  for (int step = 1; step <= 200; ++step) {
    const float x = static_cast<float>(step) / 200.0f;
    const float before = static_cast<float>(step - 1) / 200.0f;
    EXPECT_GT(compressor::ThresholdDB(x), compressor::ThresholdDB(before));
    EXPECT_GT(compressor::RatioFactor(x), compressor::RatioFactor(before));
  }
  // NaN compares false with everything, so a lower bound written as a plain less-than test would
  // let it through.
  for (float x : {-1.0f, -1e30f, std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()})
    EXPECT_EQ(compressor::RatioFactor(x), 1.0f) << x;
}

TEST_F(CompressorTest, GetVuReportsTheOutputPeakWithoutClearingIt) {
  Set(6, 1.0f);  // never compresses
  // The sample at 10 leaves the 60-sample delay at 70, inside this block, and 200 frames end
  // before the first peak decay at 1025.
  StereoBlock block(200);
  block.inL[10] = 0.25f;
  Run(block);
  EXPECT_EQ(fx->getVu(), 0.25f);
  EXPECT_EQ(fx->getVu(), 0.25f);
  // The product is 8191.75, so truncation would give 8191.
  EXPECT_EQ(Dispatch(effect, effGetVu), 8192);  // 0.25 x 32767, to nearest
  EXPECT_EQ(Dispatch(effect, effGetVu), 8192);
  EXPECT_EQ(fx->FOutPeak, 0.25f);
}

// The replacing call is the accumulating one writing instead of adding, also in place.
TEST(CompressorReplacing, MatchesTheAccumulatingCall) {
  MockHost host;
  AEffect* adding = CreatePluginEffect<ACompressor>(MockHost::Callback);
  AEffect* replacing = CreatePluginEffect<ACompressor>(MockHost::Callback);
  for (AEffect* e : {adding, replacing}) e->setParameter(e, 8, 0.0f);  // lowest threshold: compressing
  for (int round = 0; round < 3; ++round) {
    StereoBlock a(700), r(700);
    for (int k = 0; k < 700; ++k) {
      // The phase runs on across rounds, and the channels differ in level and frequency, so
      // swapped channels would show.
      a.inL[k] = r.inL[k] = 0.8f * std::sin(0.01f * static_cast<float>(k + 700 * round));
      a.inR[k] = r.inR[k] = 0.5f * std::cos(0.013f * static_cast<float>(k + 700 * round));
    }
    r.outL.assign(700, 9.0f);  // replaced, not added to
    a.Accumulate(adding);
    // In place: the outputs are the input buffers.
    float* io[2] = {r.inL.data(), r.inR.data()};
    replacing->processReplacing(replacing, io, io, 700);
    // After the in-place call the input buffers hold the output.
    EXPECT_EQ(r.inL, a.outL) << round;
    EXPECT_EQ(r.inR, a.outR) << round;
  }
  for (AEffect* e : {adding, replacing}) Dispatch(e, effClose);
}

}  // namespace
