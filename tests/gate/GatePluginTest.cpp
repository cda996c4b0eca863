// The built fxhush library, loaded as a host loads it.
#include <gtest/gtest.h>

#include "MockHost.h"

namespace {

TEST(GatePlugin, LoadsThroughBothEntriesAndGates) {
  for (const char* entryName : {"main", "VSTPluginMain"}) {
    LoadedPlugin plugin("fxhush", entryName);
    ASSERT_NE(plugin.entry(), nullptr) << plugin.error();
    MockHost host;
    AEffect* effect = plugin.entry()(MockHost::Callback);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->magic, kEffectMagic);
    EXPECT_EQ(effect->uniqueID, FourCharCode('k', 'H', 's', 'h'));
    EXPECT_EQ(effect->numParams, 8);
    Dispatch(effect, effOpen);
    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    Dispatch(effect, effSetBlockSize, 0, 512);
    Dispatch(effect, effMainsChanged, 0, 1);
    // Quiet input below the -28 dB threshold: open through the hold, then closing to shut.
    StereoBlock block(4096, 0.01f);
    block.Replace(effect);
    EXPECT_GT(block.outL.front(), 0.0f);
    EXPECT_EQ(block.outL.back(), 0.0f);
    EXPECT_EQ(block.outR.back(), 0.0f);
    Dispatch(effect, effMainsChanged, 0, 0);
    EXPECT_EQ(Dispatch(effect, effClose), 1);

    host.versionAnswer = 0;
    EXPECT_EQ(plugin.entry()(MockHost::Callback), nullptr);
  }
}

}  // namespace
