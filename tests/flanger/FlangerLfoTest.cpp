// The flanger's LFO over long runs: it keeps sweeping at every Rate however long it has run,
// and a synced LFO is as fine at any song position a host can send as at the start of a song.
#include <cmath>

#include "FlangerFixture.h"
#include "LfoCycle.h"
#include "TestSignals.h"

namespace {

TEST_F(FlangerTest, SlowRatesKeepSweepingDeepIntoALongRun) {
  // The smallest knob step, and rates at which a single-precision phase froze after minutes;
  // runs of 5 minutes, 6 hours and 26 days at 44.1 kHz.
  for (float rate : {0.005f, 0.05f, 0.07f, 1.0f}) {
    for (double framesRun : {14.0e6, 1.0e9, 1.0e11}) {
      Set(4, rate);
      const double step = fx->FLfoRate / 256.0 / 44100.0 * kLfoCycle;
      fx->SeedPhase(framesRun * step);  // where such a run has brought the phase
      double expected = WithinCycle(framesRun * step);
      for (int round = 0; round < 20; ++round) {
        StereoBlock block = NoiseBlock(2205, 1, 2);
        block.Replace(effect);
        expected += 2205 * step;
        ASSERT_GE(fx->Phase(), 0.0);
        ASSERT_LT(fx->Phase(), kLfoCycle);
        ASSERT_LT(CycleDistance(fx->Phase(), expected), 1e-9) << rate << " " << framesRun << " " << round;
      }
    }
  }
}

TEST_F(FlangerTest, SyncedSweepFarIntoASongEqualsItsPlaceInTheCycle) {
  // A far song position and its place within the LFO's cycle of four quarter notes give the
  // same output bit for bit, block after block; the step is 0 where the position cannot move
  // by a quarter note exactly.
  struct Case { double far, near, step; };
  const Case cases[] = {{1.0e9 + 1.0, 1.0, 0.25},          // where the phase only moved at block starts
                        {318000.0 * 4 + 3.5, 3.5, 0.25},  // where a guard reset it on every block
                        {-6.5, 1.5, 0.25},                // pre-roll before the song's start
                        {4503599627370497.0, 1.0, 0.0},   // 2^52 + 1
                        {1.0e300, std::fmod(1.0e300, 4.0), 0.0}};
  for (const Case& c : cases) {
    AEffect* twin = CreatePluginEffect<AFlanger>(MockHost::Callback);
    ASSERT_NE(twin, nullptr);
    VstTimeInfo time{};
    time.tempo = 97;
    time.timeSigNumerator = 7;
    time.timeSigDenominator = 8;
    host.timeInfo = &time;
    for (AEffect* e : {effect, twin}) e->setParameter(e, 8, 1.0f);
    for (int round = 0; round < 8; ++round) {
      StereoBlock far = NoiseBlock(777, 3 + round, 4 + round), near = far;
      time.ppqPos = c.far + round * c.step;
      far.Replace(effect);
      const double farPhase = fx->Phase();
      time.ppqPos = c.near + round * c.step;
      near.Replace(twin);
      ASSERT_EQ(far.outL, near.outL) << c.far << " " << round;
      ASSERT_EQ(far.outR, near.outR) << c.far << " " << round;
      ASSERT_EQ(farPhase, static_cast<AFlanger*>(twin->object)->Phase()) << c.far;
    }
    Dispatch(twin, effClose);
    Reopen();
  }
}

}  // namespace
