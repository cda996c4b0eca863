// The rotary signal path: the delay, the LFO's effects, bypass, channels, the meter, the write
// position and the phase.
#include <algorithm>
#include <cmath>
#include <limits>

#include "RotaryFixture.h"

namespace {

// The sizes put the two-frame delay across every kind of boundary: blocks shorter than the delay,
// and one of 2000 frames that passes the 1024 cells of the delay lines within a single call.
TEST_F(RotaryTest, PlainPathDelaysByExactlyTwoFramesAcrossBlocks) {
  PlainDelay(0.7f);  // the LFO runs, but nothing it drives is switched on
  // Two zeros stand for the silence the delay lines hold before the first frame, so the first two
  // outputs must be 0.
  std::vector<float> history(2, 0.0f), historyR(2, 0.0f);
  unsigned seed = 1;
  for (int32_t frames : {1, 3, 64, 65, 1000, 2000, 7}) {
    StereoBlock block(static_cast<size_t>(frames));
    block.inL = Noise(block.inL.size(), seed++);
    block.inR = Noise(block.inR.size(), seed++);
    block.Replace(effect);
    history.insert(history.end(), block.inL.begin(), block.inL.end());
    historyR.insert(historyR.end(), block.inR.begin(), block.inR.end());
    // Two frames before this block's first input. After the block of 1 the history holds 3 values
    // and start is 0; after the block of 3 it holds 6 and start is 1, the second leading zero.
    const size_t start = history.size() - block.inL.size() - 2;
    for (int32_t k = 0; k < frames; ++k) {
      ASSERT_EQ(block.outL[k], history[start + k]) << frames << " " << k;
      ASSERT_EQ(block.outR[k], historyR[start + k]) << frames << " " << k;
    }
  }
  EXPECT_GT(fx->Phase(), 0.0f);
}

TEST_F(RotaryTest, WetZeroGivesTheInputExactlyWhileTheStateAdvances) {
  fx->LoadPreset(9);
  // Must follow the preset, which would otherwise bring its own wet volume back.
  Set(8, 0.0f);
  StereoBlock block = NoiseBlock(3000, 1, 2);
  block.Replace(effect);
  EXPECT_EQ(block.outL, block.inL);
  EXPECT_EQ(block.outR, block.inR);
  // The outputs still hold the input from the replacing call, so adding it once more gives exactly
  // twice the input.
  block.Accumulate(effect);
  for (int k = 0; k < 3000; ++k) ASSERT_EQ(block.outL[k], block.inL[k] + block.inL[k]) << k;
  // Two blocks of 3000 frames leave the position at 6000 - 5 * 1024 = 880.
  EXPECT_EQ(fx->WritePos(), 6000 & 1023);
  EXPECT_GT(fx->Phase(), 0.0f);
  EXPECT_NE(fx->FilterL(), 0.0f);
  EXPECT_NE(fx->FilterR(), 0.0f);
}

// Two instances with equal settings are needed because processing advances the phase, the filters
// and the delay lines: one instance run twice would start its second pass from another state.
// Three rounds of 777 frames also carry that state across calls and round the ring.
TEST_F(RotaryTest, AccumulatingAddsWhatReplacingWrites) {
  AEffect* twin = CreatePluginEffect<ASwirlon>(MockHost::Callback);
  ASSERT_NE(twin, nullptr);
  for (AEffect* e : {effect, twin}) e->setParameter(e, 4, 0.3f);  // preset 1 with a vibrato
  for (unsigned round = 0; round < 3; ++round) {
    StereoBlock replaced(777), accumulated(777);
    replaced.inL = accumulated.inL = Noise(777, 10 + round);
    replaced.inR = accumulated.inR = Noise(777, 20 + round);
    const std::vector<float> existing = Noise(777, 30 + round);
    accumulated.outL = accumulated.outR = existing;
    replaced.Replace(effect);
    accumulated.Accumulate(twin);
    for (int k = 0; k < 777; ++k) {
      // Exact equality holds only if the wet and dry mix is finished as one float before it is
      // added to what the host had there.
      ASSERT_EQ(accumulated.outL[k], existing[k] + replaced.outL[k]) << k;
      ASSERT_EQ(accumulated.outR[k], existing[k] + replaced.outR[k]) << k;
    }
  }
  Dispatch(twin, effClose);
}

TEST_F(RotaryTest, BypassPassesTheInputAndFreezesTheState) {
  PlainDelay(0.6f);
  StereoBlock warm = NoiseBlock(500, 3, 4);
  warm.Replace(effect);
  const double phase = fx->Phase();
  const int32_t pos = fx->WritePos();
  // Reading the meter empties it, so the zero expected after the bypass can't be mistaken for a
  // leftover of the warm block.
  EXPECT_GT(Dispatch(effect, effGetVu), 0);

  Set(2, 1.0f);
  StereoBlock block = NoiseBlock(300, 5, 6);
  block.Replace(effect);
  EXPECT_EQ(block.outL, block.inL);
  EXPECT_EQ(block.outR, block.inR);
  block.Accumulate(effect);
  for (int k = 0; k < 300; ++k) ASSERT_EQ(block.outR[k], block.inR[k] + block.inR[k]) << k;
  EXPECT_EQ(fx->Phase(), phase);
  EXPECT_EQ(fx->WritePos(), pos);
  EXPECT_EQ(fx->getVu(), 0.0f);

  // Switched back on, the taps continue from what the delay lines held before the bypass.
  Set(2, 0.0f);
  // Three silent frames: the write position is still 500, so the first two taps read cells 498 and
  // 499, the last frames written before the bypass.
  StereoBlock after(3);
  after.Replace(effect);
  EXPECT_EQ(after.outL[0], warm.inL[498]);
  EXPECT_EQ(after.outL[1], warm.inL[499]);
  EXPECT_EQ(after.outR[1], warm.inR[499]);
}

TEST_F(RotaryTest, UnconnectedSecondInputFeedsBothChannelsFromTheLeft) {
  AEffect* twin = CreatePluginEffect<ASwirlon>(MockHost::Callback);
  ASSERT_NE(twin, nullptr);
  for (AEffect* e : {effect, twin}) {
    static_cast<ASwirlon*>(e->object)->LoadPreset(8);  // a wide spread: the outputs differ
  }
  StereoBlock mono(2000), stereo(2000);
  mono.inL = stereo.inL = stereo.inR = Noise(2000, 7);
  mono.inR.assign(2000, 100.0f);  // must not be read
  // Cleared for the mono block alone and restored before the twin runs, since the twin has to read
  // its second input.
  host.secondInputConnected = false;
  mono.Replace(effect);
  host.secondInputConnected = true;
  stereo.Replace(twin);
  EXPECT_EQ(mono.outL, stereo.outL);
  EXPECT_EQ(mono.outR, stereo.outR);
  // Guards the test itself: with equal outputs, merely copying the left result to the right would
  // pass too.
  EXPECT_NE(mono.outL, mono.outR);
  Dispatch(twin, effClose);
}

TEST_F(RotaryTest, WritePositionAdvancesByTheFramesOfABlock) {
  int32_t expected = 0;
  for (int32_t frames : {0, 1, 5, 1023, 1024, 1500, 4096, -3, 333}) {
    StereoBlock block(static_cast<size_t>(std::max(frames, 0)));
    float* in[2] = {block.inL.data(), block.inR.data()};
    float* out[2] = {block.outL.data(), block.outR.data()};
    // Called directly because a block's own size can't be negative. Counts of 0 and -3 must leave
    // the position alone; the others take it through 1, 6, 5, 5, 481, 481 and finally 814.
    effect->processReplacing(effect, in, out, frames);
    expected = (expected + std::max(frames, 0)) & 1023;
    EXPECT_EQ(fx->WritePos(), expected) << frames;
  }
}

TEST_F(RotaryTest, VuPeakIsTheLargestInputOfEitherChannel) {
  // A closed low-pass and full tremolo make the output much quieter than the input.
  Set(3, 1.0f);
  Set(5, 1.0f);
  StereoBlock block(256);
  block.inL.assign(256, 0.25f);
  block.inR.assign(256, 0.5f);
  // The loudest sample is negative, so the peak must be taken from magnitudes.
  block.inR[100] = -0.875f;
  block.Replace(effect);
  EXPECT_LT(*std::max_element(block.outR.begin(), block.outR.end()), 0.875f);
  EXPECT_EQ(Dispatch(effect, effGetVu), std::lrint(0.875 * 32767));
  EXPECT_EQ(fx->getVu(), 0.0f);  // the first read emptied it

  block.Replace(effect);
  EXPECT_EQ(fx->getVu(), 0.875f);
  // This peak stays unread, so the zero below shows the empty block replacing it and not a read
  // clearing it.
  block.Replace(effect);
  float* in[2] = {block.inL.data(), block.inR.data()};
  float* out[2] = {block.outL.data(), block.outR.data()};
  effect->processReplacing(effect, in, out, 0);  // an empty block publishes silence
  EXPECT_EQ(fx->getVu(), 0.0f);
}

TEST_F(RotaryTest, VuPeakPassesOverNotANumberAndSpansTheDelayLinesEnd) {
  StereoBlock lead(1000);
  lead.Replace(effect);
  fx->getVu();
  // Frames 24 on of the next block are written from the delay lines' first cell again.
  struct Case {
    float loud;
    float expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Only NaN is passed over; an infinite sample counts and is reported as infinity.
  for (const Case& c : {Case{-0.875f, 0.875f}, Case{-inf, inf}}) {
    StereoBlock block(64, 0.25f);
    // The NaN goes to cell 1010, before the lines' end, and the loud sample to cell 16, after it.
    // The peak must survive both the NaN and the step from one stretch to the next.
    block.inL[10] = std::numeric_limits<float>::quiet_NaN();
    block.inR[40] = c.loud;
    block.Replace(effect);
    EXPECT_EQ(fx->getVu(), c.expected);
    // 1000 + 64 + 960 = 2024, which is cell 1000 again, so the second case splits at the same
    // frame.
    StereoBlock rest(1024 - 64);
    rest.Replace(effect);  // back to the same ring position
    fx->getVu();
  }
}

TEST_F(RotaryTest, NegativeReadPositionsTakeTheCellAboveAndExtrapolate) {
  PlainDelay(0.0f);  // the phase stays at 0, where the sweep is at its longest: 2 + D
  Set(4, 0.10025f);
  const double depth = fx->FVibratoDepth;
  // With a whole depth the fraction would be 0, and truncating and rounding down would give the
  // same result.
  ASSERT_NE(depth, std::floor(depth));
  StereoBlock first(1024), second(200);
  first.inL = first.inR = Noise(1024, 8);
  second.inL = second.inR = Noise(200, 9);
  first.Replace(effect);
  // One full turn has filled every cell and brought the position back to 0, so the second block's
  // taps stay negative until k reaches depth + 2.
  ASSERT_EQ(fx->WritePos(), 0);
  second.Replace(effect);

  std::vector<float> history = first.inL;
  history.insert(history.end(), second.inL.begin(), second.inL.end());
  for (int k = 0; k < 200; ++k) {
    const double position = k - depth - 2.0;  // relative to the start of the second block
    // For a position of -102.25, truncation gives -102 and f = -0.25: the weights are 1.25 on cell
    // 922 and -0.25 on cell 923. Rounding down would give 0.25 on cell 921 and 0.75 on cell 922.
    const double whole = std::trunc(position);
    const double f = position - whole;
    const size_t cell = static_cast<size_t>(1024 + static_cast<int64_t>(whole));
    const float expected = static_cast<float>((1.0 - f) * history[cell] + f * history[cell + 1]);
    ASSERT_EQ(second.outL[k], expected) << k;
    if (position < 0.0) {
      // Rounding down would interpolate between the two cells below instead.
      const double g = position - std::floor(position);
      const float interpolated = static_cast<float>((1.0 - g) * history[cell - 1] + g * history[cell]);
      EXPECT_NE(second.outL[k], interpolated) << k;
    }
  }
}

TEST_F(RotaryTest, PhaseStepFollowsTheSampleRate) {
  Set(6, 0.5f);  // 2.5 Hz
  for (float rate : {24000.0f, 96000.0f}) {
    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, rate);
    const double before = fx->Phase();
    StereoBlock block(static_cast<size_t>(rate / 100.0f));  // 10 ms
    block.Replace(effect);
    // 2.5 Hz for 10 ms is 0.025 of a cycle, about 0.157 radians at either rate. Two such blocks
    // stay far from the end of the cycle, so the plain difference needs no wrapping.
    EXPECT_NEAR(fx->Phase() - before, 2.0 * 3.14159265358979 * 2.5 * 0.01, 1e-4) << rate;
  }
}

// The LFO's effects, on a steady input of 1 over a second of 44.1 kHz frames.
struct Swing {
  float lowestL, highestL, lowestR, highestR;
};
// Expects vibrato off, so that both taps lie two frames back; the first two outputs are skipped
// because they may still come from silence. At Rate 0.5 the second holds two and a half LFO
// cycles, enough to reach both extremes.
Swing SteadyInputSwing(AEffect* effect, std::vector<float>* sums = nullptr) {
  StereoBlock block(44100, 1.0f);
  block.Replace(effect);
  Swing s{1e9f, -1e9f, 1e9f, -1e9f};
  for (size_t k = 2; k < block.outL.size(); ++k) {
    s.lowestL = std::min(s.lowestL, block.outL[k]);
    s.highestL = std::max(s.highestL, block.outL[k]);
    s.lowestR = std::min(s.lowestR, block.outR[k]);
    s.highestR = std::max(s.highestR, block.outR[k]);
    if (sums) sums->push_back(block.outL[k] + block.outR[k]);
  }
  return s;
}

TEST_F(RotaryTest, TremoloSwingsBothChannelsFromOneDownToOneMinusTwiceTheDepth) {
  for (float depth : {0.25f, 0.5f, 1.0f}) {
    PlainDelay(0.5f);
    Set(3, depth);
    const Swing s = SteadyInputSwing(effect);
    EXPECT_NEAR(s.highestL, 1.0f, 1e-4) << depth;
    // Depth 0.25 dips to 0.5, depth 0.5 to silence, and depth 1 to -1, where the polarity is
    // inverted.
    EXPECT_NEAR(s.lowestL, 1.0f - 2.0f * depth, 1e-4) << depth;
    EXPECT_EQ(s.lowestR, s.lowestL);
    EXPECT_EQ(s.highestR, s.highestL);
  }
}

TEST_F(RotaryTest, FullSpreadSwingsTheChannelsInOppositePhase) {
  PlainDelay(0.5f);
  Set(7, 1.0f);
  std::vector<float> sums;
  const Swing s = SteadyInputSwing(effect, &sums);
  EXPECT_NEAR(s.highestL, 1.4f, 1e-4);
  EXPECT_NEAR(s.lowestL, 0.6f, 1e-4);
  EXPECT_NEAR(s.highestR, 1.4f, 1e-4);
  EXPECT_NEAR(s.lowestR, 0.6f, 1e-4);
  // What one channel gains the other loses, as in 1.4 + 0.6, so the sum has to be 2 on every frame
  // and not just at the extremes.
  for (float sum : sums) ASSERT_EQ(sum, 2.0f);
}

TEST_F(RotaryTest, LowPassAtItsLongestPassesSteadySignalAndDampsTheHighest) {
  PlainDelay(0.0f);  // phase 0: the coefficient rests at 0.98 times the scale
  Set(5, 1.0f);
  StereoBlock block(4000);
  for (size_t k = 0; k < 4000; ++k) {
    block.inL[k] = 1.0f;
    block.inR[k] = (k % 2) ? 1.0f : -1.0f;  // half the sample rate
  }
  block.Replace(effect);
  const double c = 0.98f;
  EXPECT_NEAR(block.outL[3999], 1.0, 1e-5);
  // A one-pole low pass with coefficient c passes an alternating signal at (1 - c) / (1 + c), here
  // 0.02 / 1.98 or about 0.0101. After 4000 frames the start-up part, which shrinks by 0.98 a
  // frame, has vanished.
  EXPECT_NEAR(std::fabs(block.outR[3999]), (1.0 - c) / (1.0 + c), 1e-5);
}

TEST_F(RotaryTest, VibratoAtTheLfoPeakDelaysByTwoPlusTheDepth) {
  PlainDelay(0.0f);
  Set(4, 0.1f);
  const float depth = fx->FVibratoDepth;
  // A whole depth puts the impulse into a single output frame; a fraction would share it between
  // two.
  ASSERT_EQ(depth, std::floor(depth));
  StereoBlock block(400);
  block.inL[0] = block.inR[0] = 1.0f;
  block.Replace(effect);
  const size_t delay = static_cast<size_t>(depth) + 2;
  for (size_t k = 0; k < 400; ++k) ASSERT_EQ(block.outL[k], k == delay ? 1.0f : 0.0f) << k;
  EXPECT_EQ(block.outR, block.outL);
}

// The centre of an interpolated impulse lies exactly at the tap's delay, whatever its gain.
double Centroid(const std::vector<float>& out) {
  double sum = 0.0, moment = 0.0;
  for (size_t k = 0; k < out.size(); ++k) {
    sum += out[k];
    moment += static_cast<double>(k) * out[k];
  }
  // Dividing by the sum cancels the gain, so the output must not sum to 0. Weights of 0.75 at
  // frame 102 and 0.25 at 103 give 102.25.
  return moment / sum;
}

TEST_F(RotaryTest, SpreadDelaysTheLeftTapBehindTheLfoAndTheRightAheadOfIt) {
  PlainDelay(1.0f);
  StereoBlock turn(1100);  // brings the phase close to pi/2
  turn.Replace(effect);
  // Vibrato and spread come on only once the phase is held: a moving tap would smear the impulse
  // and leave no single delay to compare.
  Set(6, 0.0f);  // and holds it there
  Set(4, 0.2f);
  Set(7, 1.0f);
  const double phase = fx->Phase();
  const double depth = fx->FVibratoDepth;
  StereoBlock block(600);
  block.inL[0] = block.inR[0] = 1.0f;
  block.Replace(effect);
  // Full spread shifts the two angles by half a radian each way. Near pi/2 the left sweep is about
  // 0.74 of the depth and the right about 0.26.
  EXPECT_NEAR(Centroid(block.outL), 2.0 + (0.5 * std::cos(phase - 0.5) + 0.5) * depth, 1e-5);
  EXPECT_NEAR(Centroid(block.outR), 2.0 + (0.5 * std::cos(phase + 0.5) + 0.5) * depth, 1e-5);
  EXPECT_GT(Centroid(block.outL), Centroid(block.outR) + 50.0);
}

}  // namespace
