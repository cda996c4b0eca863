// A compressor opened through its entry with the recording mock host, closed after each test,
// and the signals the tests feed it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "MockHost.h"
#include "PluginEntry.h"
#include "uCompres.h"

class CompressorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    effect = CreatePluginEffect<ACompressor>(MockHost::Callback);
    ASSERT_NE(effect, nullptr);
    fx = static_cast<ACompressor*>(effect->object);
  }
  void TearDown() override {
    if (effect) Dispatch(effect, effClose);
  }
  // Closes the effect and opens a fresh one, for tests that run a table of cases.
  void Reopen() {
    TearDown();
    effect = nullptr;
    SetUp();
  }
  void Set(int32_t index, float value) { effect->setParameter(effect, index, value); }
  float Get(int32_t index) { return effect->getParameter(effect, index); }

  // Runs the block through the record's accumulating entry.
  void Run(StereoBlock& block) { block.Accumulate(effect); }
  void RunSilence(int32_t frames) {
    StereoBlock block(static_cast<size_t>(frames));
    Run(block);
  }

  MockHost host;
  AEffect* effect = nullptr;
  ACompressor* fx = nullptr;
};

inline std::vector<float> Noise(size_t n, unsigned seed, float amplitude = 1.0f) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> d(-amplitude, amplitude);
  std::vector<float> v(n);
  for (float& x : v) x = d(rng);
  return v;
}

// A square wave of period 8: +a four times, -a four times. Both detector windows hold whole
// periods, so on both channels it measures exactly 2a (the low band sees nothing).
inline std::vector<float> Square8(size_t n, float amplitude) {
  std::vector<float> v(n);
  for (size_t k = 0; k < n; ++k) v[k] = (k & 4) ? -amplitude : amplitude;
  return v;
}
