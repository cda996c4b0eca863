// A rotary effect opened through its entry with the recording mock host, closed after each test.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "MockHost.h"
#include "PluginEntry.h"
#include "uSwirlon.h"

class RotaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    effect = CreatePluginEffect<ASwirlon>(MockHost::Callback);
    ASSERT_NE(effect, nullptr);
    fx = static_cast<ASwirlon*>(effect->object);
  }
  void TearDown() override {
    if (effect) Dispatch(effect, effClose);
  }
  void Set(int32_t index, float value) { effect->setParameter(effect, index, value); }
  float Get(int32_t index) { return effect->getParameter(effect, index); }

  // Tremolo, vibrato, low pass and spread off, wet only: the path is a plain two-frame delay.
  void PlainDelay(float rate) {
    Set(3, 0.0f);
    Set(4, 0.0f);
    Set(5, 0.0f);
    Set(6, rate);
    Set(7, 0.0f);
    Set(8, 1.0f);
  }

  MockHost host;
  AEffect* effect = nullptr;
  ASwirlon* fx = nullptr;
};

inline std::vector<float> Noise(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  std::vector<float> v(n);
  for (float& x : v) x = d(rng);
  return v;
}
