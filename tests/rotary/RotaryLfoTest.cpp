// The rotary LFO over long runs: it keeps turning at every Rate however long it has run, at
// any block size, and its phase stays within one cycle.
#include "LfoCycle.h"
#include "RotaryFixture.h"

namespace {

TEST_F(RotaryTest, SlowRatesKeepTurningDeepIntoALongRun) {
  // The smallest knob step, rates at which a single-precision phase froze after minutes, and
  // the fastest; runs of 6 minutes, 6 hours and 26 days at 44.1 kHz.
  for (float rate : {0.005f, 0.03f, 0.05f, 1.0f}) {
    for (double framesRun : {17.0e6, 1.0e9, 1.0e11}) {
      Set(6, rate);
      const double step = fx->FLfoRate / 256.0 / 44100.0 * kLfoCycle;
      fx->SeedPhase(framesRun * step);  // where such a run has brought the phase
      double expected = WithinCycle(framesRun * step);
      for (int32_t frames : {1, 63, 64, 65, 4096, 300000}) {
        StereoBlock block = NoiseBlock(static_cast<size_t>(frames), 1, 2);
        block.Replace(effect);
        expected += frames * step;
        ASSERT_GE(fx->Phase(), 0.0);
        ASSERT_LT(fx->Phase(), kLfoCycle);
        ASSERT_LT(CycleDistance(fx->Phase(), expected), 1e-9) << rate << " " << framesRun << " " << frames;
      }
    }
  }
}

}  // namespace
