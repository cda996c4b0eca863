// The flanger's signal path: delay, sweep, bypass, channels, peak and the phase.
#include <cmath>

#include "FlangerFixture.h"
#include "LfoCycle.h"
#include "TestSignals.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST_F(FlangerTest, ImpulseReturnsAfterExactlyTwoSamples) {
  DelayedSignalOnly(0.0f, 0.0f);  // depth 2, no minimum delay
  StereoBlock block(8);
  block.inL[0] = block.inR[0] = 1.0f;
  block.Replace(effect);
  for (int k = 0; k < 8; ++k) {
    // Exact comparison works because the delay is a whole number of frames: one ring entry gets
    // weight 1 and its neighbour 0.
    EXPECT_EQ(block.outL[k], k == 2 ? 1.0f : 0.0f) << k;
    EXPECT_EQ(block.outR[k], k == 2 ? 1.0f : 0.0f) << k;
  }
}

TEST_F(FlangerTest, RateZeroHoldsTheLongestDelay) {
  DelayedSignalOnly(0.1f, 0.5f);  // 100 + 501.5 samples
  ASSERT_EQ(fx->FDelaySamples + fx->FDepth, 601.5f);
  for (int round = 0; round < 3; ++round) {  // and keeps holding it, block after block
    StereoBlock block(1000);
    block.inL[0] = 1.0f;
    block.Replace(effect);
    // The half frame in 601.5 splits the impulse evenly over frames 601 and 602. Both lie inside
    // the block of 1000, so no echo is left over for the next round.
    for (int k = 0; k < 1000; ++k) EXPECT_EQ(block.outL[k], (k == 601 || k == 602) ? 0.5f : 0.0f) << k;
    EXPECT_EQ(fx->Phase(), 0.0f);
  }
}

TEST_F(FlangerTest, FeedbackRecirculatesTheDelayedSignal) {
  DelayedSignalOnly(0.0f, 0.0f);
  // Replaces the 0.5 set by the helper, the knob position without feedback.
  Set(7, 1.0f);
  const float gain = fx->FFeedBackGain;
  StereoBlock block(7);
  block.inL[0] = 1.0f;
  block.Replace(effect);
  EXPECT_EQ(block.outL[2], 1.0f);
  // One trip through the ring takes two frames and multiplies by the gain once, so the echoes
  // stand at frames 2, 4 and 6 with 1, gain and gain squared.
  EXPECT_NEAR(block.outL[4], gain, 1e-6);
  EXPECT_NEAR(block.outL[6], gain * gain, 1e-6);
}

TEST_F(FlangerTest, WetZeroGivesTheInputExactly) {
  Set(6, 0.0f);
  Set(7, 0.9f);
  StereoBlock block = NoiseBlock(3000, 1, 2);
  block.Replace(effect);
  EXPECT_EQ(block.outL, block.inL);
  EXPECT_EQ(block.outR, block.inR);
  block.Accumulate(effect);
  // The accumulating call finds the input already in the output from the replacing call and adds
  // it again.
  for (int k = 0; k < 3000; ++k) EXPECT_EQ(block.outL[k], block.inL[k] + block.inL[k]) << k;
  // Both calls advance the ring although nothing of it is heard: 3000 + 3000 frames.
  EXPECT_EQ(fx->WritePos(), 6000 & 8191);
  EXPECT_GT(static_cast<float>(fx->FVuPeak), 0.9f);  // the peak follows the output
}

TEST_F(FlangerTest, BypassPassesTheInputAndFreezesTheState) {
  Set(4, 0.8f);
  StereoBlock warm = NoiseBlock(500, 3, 4);
  // Moves phase, write position and peak off their starting values; otherwise a bypass that reset
  // them would look the same as one that froze them.
  warm.Replace(effect);
  const double phase = fx->Phase();
  const int32_t pos = fx->WritePos();
  const float peak = fx->FVuPeak;

  Set(9, 1.0f);
  StereoBlock block = NoiseBlock(300, 5, 6);
  block.Replace(effect);
  EXPECT_EQ(block.outL, block.inL);
  EXPECT_EQ(block.outR, block.inR);
  block.Accumulate(effect);
  for (int k = 0; k < 300; ++k) EXPECT_EQ(block.outR[k], block.inR[k] + block.inR[k]) << k;
  EXPECT_EQ(fx->Phase(), phase);
  EXPECT_EQ(fx->WritePos(), pos);
  EXPECT_EQ(static_cast<float>(fx->FVuPeak), peak);

  Set(9, 0.0f);
  StereoBlock after(10);
  after.Replace(effect);
  // Processing resumes at the frozen position, so the 300-frame blocks passed under bypass left no
  // gap in the ring.
  EXPECT_EQ(fx->WritePos(), pos + 10);
  EXPECT_NE(fx->Phase(), phase);
}

TEST_F(FlangerTest, MonoInputFeedsBothChannels) {
  // With an offset the two LFOs would read at different delays, and the outputs would differ even
  // for one shared input.
  Set(5, 0.0f);
  host.secondInputConnected = false;
  StereoBlock block(2000);
  block.inL = Noise(2000, 7);
  block.inR.assign(2000, 123.0f);  // never read
  block.Replace(effect);
  EXPECT_EQ(block.outL, block.outR);
  // Guards against a trivial pass: equal outputs alone would also result from passing the input
  // through.
  EXPECT_NE(block.outL, block.inL);
}

TEST_F(FlangerTest, UnconnectedRightOutputIsNeverTouched) {
  host.secondOutputConnected = false;
  StereoBlock block = NoiseBlock(100, 8, 9);
  block.outR.assign(100, 7.0f);
  block.Replace(effect);
  // This second call writes ring entries 100 to 199, after the 100 of the call before, hence the
  // index 100 + k below.
  block.Accumulate(effect);
  for (float v : block.outR) EXPECT_EQ(v, 7.0f);
  // The right ring holds the raw input of those frames, without feedback.
  for (int k = 0; k < 100; ++k) EXPECT_EQ(fx->RingR()[100 + k], block.inR[k]) << k;
  host.secondOutputConnected = true;
  block.Replace(effect);
  EXPECT_NE(block.outR[50], 7.0f);
}

TEST_F(FlangerTest, StereoOffsetLeadsTheRightLfo) {
  DelayedSignalOnly(0.1f, 1.0f);
  // The left LFO rests at the top of its cosine, giving 100 + 2000 frames of delay. The right one
  // is half a cycle on, where the cosine leaves about 0 of the depth and the 100 frames of minimum
  // delay remain.
  Set(5, 1.0f);  // opposite phase: left at its longest delay, right at its shortest
  StereoBlock block(2200);
  block.inL[0] = block.inR[0] = 1.0f;
  block.Replace(effect);
  EXPECT_EQ(block.outL[2100], 1.0f);
  // A tolerance is needed because the LFO's low point is only about 0, and the remainder,
  // multiplied by the depth, can move a little of the impulse to a neighbouring frame.
  EXPECT_NEAR(block.outR[100], 1.0f, 1e-3);
}

TEST_F(FlangerTest, PeakRisesOnPositiveOutputAndDecays) {
  Set(6, 0.0f);
  StereoBlock block(1001);
  block.inL[0] = 0.5f;
  block.Replace(effect);
  // The impulse sets the peak at frame 0 and 1000 silent frames decay it, from 0.5 to about 0.485.
  EXPECT_NEAR(static_cast<float>(fx->FVuPeak), 0.5 * std::pow(0.99997, 1000), 2e-5);  // each decay step truncates
  StereoBlock negative(100, -0.9f);
  const float before = fx->FVuPeak;
  negative.Replace(effect);
  // The peak compares signed values, so an output of -0.9 does not raise it and the decay goes on.
  EXPECT_LT(static_cast<float>(fx->FVuPeak), before);

  // getVu reads and empties the peak: a second request answers 0.
  EXPECT_GT(Dispatch(effect, effGetVu), 0);
  EXPECT_EQ(Dispatch(effect, effGetVu), 0);
}

TEST_F(FlangerTest, SyncFollowsSongPositionAndTempo) {
  VstTimeInfo time{};
  time.flags = 0;  // the validity flags are not consulted
  host.timeInfo = &time;
  Set(8, 1.0f);
  struct Case { double tempo; int32_t num, den; double ppq; };
  for (Case c : {Case{120, 4, 4, 1.0}, {120, 3, 4, 0.0}, {90, 6, 8, 2.5}, {200, 7, 8, 13.0}}) {
    time.tempo = c.tempo;
    time.timeSigNumerator = c.num;
    time.timeSigDenominator = c.den;
    time.ppqPos = c.ppq;
    // A block without frames takes over the song position but advances nothing, so the starting
    // phase can be checked on its own.
    StereoBlock empty(0);
    empty.Replace(effect);
    // Four quarter notes make one cycle, so a quarter is kPi / 2: position 13 is three cycles and
    // one quarter, a phase of kPi / 2.
    EXPECT_NEAR(fx->Phase(), WithinCycle(c.ppq * kPi / 2), 1e-12) << c.tempo;
    StereoBlock block(441);
    block.Replace(effect);
    // The time signature scales the speed but not the start. At tempo 120 in 4/4 the LFO makes
    // half a cycle a second, about 0.0314 over these 441 frames; 3/4 runs a third faster.
    const double inc = 2 * kPi * c.tempo / 60 / 44100 * c.den / c.num * 0.25;
    EXPECT_NEAR(fx->Phase(), WithinCycle(c.ppq * kPi / 2 + 441 * inc), 1e-12) << c.tempo;
    // The transport stands still: the next block starts from the same phase.
    block.Replace(effect);
    EXPECT_NEAR(fx->Phase(), WithinCycle(c.ppq * kPi / 2 + 441 * inc), 1e-12) << c.tempo;
  }
  // Without a time answer a synced flanger runs free at its rate.
  host.timeInfo = nullptr;
  // At rate 0 a free LFO rests at phase 0, which tells it apart from the synced phase the loop
  // left behind.
  Set(4, 0.0f);
  StereoBlock block(10);
  block.Replace(effect);
  EXPECT_EQ(fx->Phase(), 0.0f);
}

TEST_F(FlangerTest, UnusableTimeAnswersLeaveTheLfoFree) {
  Set(8, 1.0f);
  Set(4, 0.0f);
  struct Case { double tempo; int32_t num, den; double ppq; };
  // Each row spoils one field and keeps the others usable. A position of 1 would put the phase at
  // kPi / 2 if the answer were used, so phase 0 shows that it was refused.
  for (Case c : {Case{0, 4, 4, 1}, {-120, 4, 4, 1}, {120, 0, 4, 1}, {120, 4, 0, 1}, {120, -3, 4, 1},
                 {NAN, 4, 4, 1}, {INFINITY, 4, 4, 1}, {120, 4, 4, NAN}, {120, 4, 4, INFINITY}}) {
    VstTimeInfo time{};
    time.tempo = c.tempo;
    time.timeSigNumerator = c.num;
    time.timeSigDenominator = c.den;
    time.ppqPos = c.ppq;
    host.timeInfo = &time;
    StereoBlock block(64, 0.25f);
    block.Replace(effect);
    EXPECT_EQ(fx->Phase(), 0.0f) << c.tempo << " " << c.num << "/" << c.den << " " << c.ppq;
    for (float v : block.outL) EXPECT_TRUE(std::isfinite(v));
  }
}

TEST_F(FlangerTest, ABadSampleDoesNotPoisonTheRings) {
  Set(7, 1.0f);  // strongest feedback
  Set(4, 0.5f);
  for (float bad : {NAN, INFINITY, -INFINITY}) {
    StereoBlock poisoned(16, 0.1f);
    poisoned.inL[3] = poisoned.inR[5] = bad;
    poisoned.Replace(effect);
    // 8192 frames go once around the ring and overwrite each entry, so a bad value found later can
    // only have survived through the feedback.
    StereoBlock after = NoiseBlock(8192, 10, 11);
    after.Replace(effect);
    StereoBlock later = NoiseBlock(4096, 12, 13);
    later.Replace(effect);
    for (int k = 0; k < 4096; ++k) {
      ASSERT_TRUE(std::isfinite(later.outL[k])) << bad << " " << k;
      ASSERT_TRUE(std::isfinite(later.outR[k])) << bad << " " << k;
    }
    EXPECT_TRUE(std::isfinite(static_cast<float>(fx->FVuPeak)));
  }
}

// The right ring records the input alone while its output is unconnected; a bad sample then
// must not wait there for the output to come back.
TEST_F(FlangerTest, ABadSampleWhileTheRightOutputIsUnconnectedLeavesTheRingClean) {
  Set(4, 0.5f);
  host.secondOutputConnected = false;
  StereoBlock poisoned(64, 0.1f);
  poisoned.inR[5] = NAN;
  poisoned.inR[6] = INFINITY;
  poisoned.Replace(effect);
  host.secondOutputConnected = true;
  for (int i = 0; i < 8; ++i) {  // the sweep passes the bad frames' ring positions
    StereoBlock later = NoiseBlock(1024, 14, 15);
    later.Replace(effect);
    for (int k = 0; k < 1024; ++k) ASSERT_TRUE(std::isfinite(later.outR[k])) << i << " " << k;
  }
}

TEST_F(FlangerTest, HostileParameterValuesKeepTheOutputFinite) {
  for (float bad : {-1e30f, 1e30f, NAN, INFINITY, -INFINITY, -0.5f, 1.5f}) {
    for (int32_t index = 2; index <= 9; ++index) Set(index, bad);
    // The loop also wrote the bad value to the bypass parameter; it has to be off again or the
    // block could pass through unprocessed.
    Set(9, 0.0f);
    StereoBlock block = NoiseBlock(512, 14, 15);
    block.Replace(effect);
    for (int k = 0; k < 512; ++k) ASSERT_TRUE(std::isfinite(block.outL[k]) && std::isfinite(block.outR[k])) << bad;
  }
}

TEST_F(FlangerTest, EmptyBlocksStillResetTheStoppedPhase) {
  Set(4, 1.0f);
  StereoBlock block(100);
  block.Replace(effect);
  ASSERT_GT(fx->Phase(), 0.0f);
  Set(4, 0.0f);
  StereoBlock empty(0);
  empty.Replace(effect);
  // The reset belongs to the call and not to its frames, so it happens with none to process, while
  // the write position stays at 100.
  EXPECT_EQ(fx->Phase(), 0.0f);
  EXPECT_EQ(fx->WritePos(), 100);
}

}  // namespace
