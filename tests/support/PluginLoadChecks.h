// A built plug-in library loaded as a host loads it, through each of its two entries: what every
// effect of the family answers alike, around the checks that are each effect's own.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "MockHost.h"

struct PluginLoadChecks {
  const char* name;  // the library, as found in the build's plug-in folder
  int32_t uniqueID;
  int32_t blockSize;
  // What a new instance shows before the host opens it.
  std::function<void(AEffect*, MockHost&)> created;
  // The processing checked once the instance is open and resumed at 48 kHz.
  std::function<void(AEffect*)> resumed;
};

// Through main and then VSTPluginMain: the record's magic and unique ID, the effect's own checks
// of the new instance, open, sample rate, block size, resume, its own processing checks,
// suspend and close; and no instance at all for a host that answers no version.
inline void LoadThroughEachEntry(const PluginLoadChecks& checks) {
  for (const char* entryName : {"main", "VSTPluginMain"}) {
    SCOPED_TRACE(entryName);
    LoadedPlugin plugin(checks.name, entryName);
    ASSERT_NE(plugin.entry(), nullptr) << plugin.error();
    MockHost host;
    AEffect* effect = plugin.entry()(MockHost::Callback);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->magic, kEffectMagic);
    EXPECT_EQ(effect->uniqueID, checks.uniqueID);
    if (checks.created) checks.created(effect, host);
    Dispatch(effect, effOpen);
    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, 48000.0f);
    Dispatch(effect, effSetBlockSize, 0, checks.blockSize);
    Dispatch(effect, effMainsChanged, 0, 1);
    if (checks.resumed) checks.resumed(effect);
    Dispatch(effect, effMainsChanged, 0, 0);
    EXPECT_EQ(Dispatch(effect, effClose), 1);

    host.versionAnswer = 0;
    EXPECT_EQ(plugin.entry()(MockHost::Callback), nullptr);
  }
}

// A block of the same sine on both inputs, 0.05 radians a frame.
inline StereoBlock SineBlock(size_t frames, float amplitude = 1.0f) {
  StereoBlock block(frames);
  for (size_t k = 0; k < frames; ++k) block.inL[k] = block.inR[k] = amplitude * std::sin(static_cast<float>(k) * 0.05f);
  return block;
}

inline float Energy(const std::vector<float>& signal) {
  float energy = 0;
  for (float v : signal) energy += v * v;
  return energy;
}
