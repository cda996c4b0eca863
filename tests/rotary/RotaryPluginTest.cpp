// The built fxswirl library, loaded as a host loads it.
#include <gtest/gtest.h>

#include "PluginLoadChecks.h"

namespace {

TEST(RotaryPlugin, LoadsThroughItsEntriesAndProcesses) {
  LoadThroughEachEntry({"fxswirl", FourCharCode('k', 'S', 'w', 'l'), 256,
                        [](AEffect*, MockHost& host) {
                          EXPECT_EQ(host.Automations().size(), 8u);  // preset 1, announced by the construction
                        },
                        [](AEffect* effect) {
                          StereoBlock block = SineBlock(256);
                          block.Replace(effect);
                          EXPECT_GT(Energy(block.outL), 1.0f);
                          EXPECT_GT(Dispatch(effect, effGetVu), 32000);
                        }});
}

}  // namespace
