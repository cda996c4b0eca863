// An effect opened through its entry (with the editor the VST 2 entry attaches) with the
// recording mock host, closed after each test: the base of every effect's test fixture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "MockHost.h"
#include "PluginEntry.h"

template <class Effect>
class EffectFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    effect = CreateVstPlugin<Effect>(MockHost::Callback);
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

  // What every effect of the family declares to the host: the record's magic, its unique ID and
  // parameter count, one program, selected and named Default, a stereo pair in and out, the
  // editor, meter, mono and replacing flags, the initial delay given (none for most), and
  // single-precision processing only.
  void ExpectTheFamilysDeclarations(int32_t uniqueID, int32_t numParams, int32_t initialDelay = 0) {
    EXPECT_EQ(effect->magic, kEffectMagic);
    EXPECT_EQ(effect->uniqueID, uniqueID);
    EXPECT_EQ(effect->numPrograms, 1);
    EXPECT_EQ(effect->numParams, numParams);
    EXPECT_EQ(effect->numInputs, 2);
    EXPECT_EQ(effect->numOutputs, 2);
    EXPECT_EQ(effect->flags, effFlagsHasEditor | effFlagsHasVu | effFlagsCanMono | effFlagsCanReplacing);
    EXPECT_EQ(effect->initialDelay, initialDelay);
    EXPECT_NE(effect->processReplacing, nullptr);
    EXPECT_EQ(effect->processDoubleReplacing, nullptr);
    EXPECT_EQ(Dispatch(effect, effGetProgram), 0);
    // A buffer of the interface's size that holds no terminator before the copy.
    char name[kVstMaxProgNameLen];
    std::memset(name, 'x', sizeof name);
    Dispatch(effect, effGetProgramName, 0, 0, name);
    EXPECT_STREQ(name, "Default");
  }

  MockHost host;
  AEffect* effect = nullptr;
  Effect* fx = nullptr;
};
