// An effect opened through its entry with the recording mock host, closed after each test: the
// base of every effect's test fixture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "MockHost.h"
#include "PluginEntry.h"

template <class Effect>
class EffectFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    effect = CreatePluginEffect<Effect>(MockHost::Callback);
    ASSERT_NE(effect, nullptr);
    fx = static_cast<Effect*>(effect->object);
  }
  void TearDown() override {
    if (effect) Dispatch(effect, effClose);
  }
  // A fresh instance in place of the current one, for tests that walk a table of cases.
  void Reopen() {
    TearDown();
    effect = nullptr;
    SetUp();
  }
  void Set(int32_t index, float value) { effect->setParameter(effect, index, value); }
  float Get(int32_t index) { return effect->getParameter(effect, index); }

  MockHost host;
  AEffect* effect = nullptr;
  Effect* fx = nullptr;
};
