// The built fxjet library, loaded as a host loads it.
#include <gtest/gtest.h>

#include "PluginLoadChecks.h"

namespace {

TEST(FlangerPlugin, LoadsThroughMainAndProcesses) {
  LoadThroughEachEntry({"fxjet", FourCharCode('k', 'J', 'e', 't'), 256, {}, [](AEffect* effect) {
                          StereoBlock block = SineBlock(256);
                          block.Replace(effect);
                          EXPECT_GT(Energy(block.outL), 0.0f);
                        }});
}

}  // namespace
