// The built fxsqueeze library, loaded as a host loads it.
#include <gtest/gtest.h>

#include <cmath>

#include "MockHost.h"

namespace {

TEST(CompressorPlugin, LoadsThroughBothEntriesAndProcesses) {
  for (const char* entryName : {"main", "VSTPluginMain"}) {
    LoadedPlugin plugin("fxsqueeze", entryName);
    ASSERT_NE(plugin.entry(), nullptr) << plugin.error();
    MockHost host;
    AEffect* effect = plugin.entry()(MockHost::Callback);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->magic, kEffectMagic);
    EXPECT_EQ(effect->uniqueID, FourCharCode('k', 'S', 'q', 'z'));
    EXPECT_NE(effect->flags & effFlagsCanReplacing, 0);
    Dispatch(effect, effOpen);
    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    Dispatch(effect, effSetBlockSize, 0, 512);
    Dispatch(effect, effMainsChanged, 0, 1);
    StereoBlock block(512);
    for (int k = 0; k < 512; ++k) block.inL[k] = block.inR[k] = 0.8f * std::sin(static_cast<float>(k) * 0.05f);
    block.Accumulate(effect);
    for (int k = 0; k < 60; ++k) ASSERT_EQ(block.outL[k], 0.0f) << k;
    float energy = 0;
    for (float v : block.outL) energy += v * v;
    EXPECT_GT(energy, 0.0f);
    EXPECT_GT(Dispatch(effect, effGetVu), 0);
    Dispatch(effect, effMainsChanged, 0, 0);
    EXPECT_EQ(Dispatch(effect, effClose), 1);

    host.versionAnswer = 0;
    EXPECT_EQ(plugin.entry()(MockHost::Callback), nullptr);
  }
}

}  // namespace
