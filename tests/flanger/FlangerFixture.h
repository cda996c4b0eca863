// A flanger opened through its entry with the recording mock host, closed after each test.
#pragma once

#include <gtest/gtest.h>

#include "MockHost.h"
#include "PluginEntry.h"
#include "uFlanger2.h"

class FlangerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    effect = CreatePluginEffect<AFlanger>(MockHost::Callback);
    ASSERT_NE(effect, nullptr);
    fx = static_cast<AFlanger*>(effect->object);
  }
  void TearDown() override {
    if (effect) Dispatch(effect, effClose);
  }
  void Set(int32_t index, float value) { effect->setParameter(effect, index, value); }
  float Get(int32_t index) { return effect->getParameter(effect, index); }

  // Wet only, no feedback, both LFOs held at phase 0: the output is the delayed input.
  void DelayedSignalOnly(float minDelay, float range) {
    Set(2, minDelay);
    Set(3, range);
    Set(4, 0.0f);
    Set(5, 0.0f);
    Set(6, 1.0f);
    Set(7, 0.5f);
  }

  MockHost host;
  AEffect* effect = nullptr;
  AFlanger* fx = nullptr;
};
