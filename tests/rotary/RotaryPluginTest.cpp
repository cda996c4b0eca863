// The built fxswirl library, loaded as a host loads it.
#include <gtest/gtest.h>

#include <cmath>

#include "MockHost.h"

namespace {

TEST(RotaryPlugin, LoadsThroughItsEntriesAndProcesses) {
  for (const char* entryName : {"main", "VSTPluginMain"}) {
    LoadedPlugin plugin("fxswirl", entryName);
    ASSERT_NE(plugin.entry(), nullptr) << plugin.error();
    MockHost host;
    AEffect* effect = plugin.entry()(MockHost::Callback);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->magic, kEffectMagic);
    EXPECT_EQ(effect->uniqueID, FourCharCode('k', 'S', 'w', 'l'));
    EXPECT_EQ(host.Automations().size(), 8u);  // preset 1, announced by the construction
    Dispatch(effect, effOpen);
    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    Dispatch(effect, effSetBlockSize, 0, 256);
    Dispatch(effect, effMainsChanged, 0, 1);
    StereoBlock block(256);
    for (int k = 0; k < 256; ++k) block.inL[k] = block.inR[k] = std::sin(static_cast<float>(k) * 0.05f);
    block.Replace(effect);
    float energy = 0;
    for (float v : block.outL) energy += v * v;
    EXPECT_GT(energy, 1.0f);
    EXPECT_GT(Dispatch(effect, effGetVu), 32000);
    Dispatch(effect, effMainsChanged, 0, 0);
    EXPECT_EQ(Dispatch(effect, effClose), 1);

    host.versionAnswer = 0;
    EXPECT_EQ(plugin.entry()(MockHost::Callback), nullptr);
  }
}

}  // namespace
