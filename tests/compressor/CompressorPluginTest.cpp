// The built fxsqueeze library, loaded as a host loads it.
#include <gtest/gtest.h>

#include "PluginLoadChecks.h"

namespace {

// Loads the built library through its entry points and checks the replacing flag, then that a sine
// block produces delayed, audible output and a meter reading.
TEST(CompressorPlugin, LoadsThroughBothEntriesAndProcesses) {
  LoadThroughEachEntry({"fxsqueeze", FourCharCode('k', 'S', 'q', 'z'), 512,
                        [](AEffect* effect, MockHost&) { EXPECT_NE(effect->flags & effFlagsCanReplacing, 0); },
                        [](AEffect* effect) {
                          StereoBlock block = SineBlock(512, 0.8f);
                          block.Accumulate(effect);
                          // The delay line starts empty, so the first 60 outputs are exactly zero.
                          for (int k = 0; k < 60; ++k) ASSERT_EQ(block.outL[k], 0.0f) << k;
                          EXPECT_GT(Energy(block.outL), 0.0f);
                          EXPECT_GT(Dispatch(effect, effGetVu), 0);
                        }});
}

}  // namespace
