// The built fxhush library, loaded as a host loads it.
#include <gtest/gtest.h>

#include "PluginLoadChecks.h"

namespace {

TEST(GatePlugin, LoadsThroughBothEntriesAndGates) {
  LoadThroughEachEntry({"fxhush", FourCharCode('k', 'H', 's', 'h'), 512,
                        [](AEffect* effect, MockHost&) { EXPECT_EQ(effect->numParams, 8); },
                        [](AEffect* effect) {
                          // Quiet input below the -28 dB threshold: open through the hold, then closing to shut.
                          StereoBlock block(4096, 0.01f);
                          block.Replace(effect);
                          EXPECT_GT(block.outL.front(), 0.0f);
                          EXPECT_EQ(block.outL.back(), 0.0f);
                          EXPECT_EQ(block.outR.back(), 0.0f);
                        }});
}

}  // namespace
