// The host callback's answers, as a plug-in meets them.
#include <gtest/gtest.h>

#include "HostCallback.h"
#include "HostContextScope.h"

namespace fxhost {
namespace {

intptr_t Ask(int32_t opcode, int32_t index = 0, intptr_t value = 0) {
  return HostCallback(nullptr, opcode, index, value, nullptr, 0.0f);
}

TEST(HostCallback, AnswersVersionPinsTimeAndIgnoresAutomation) {
  HostContext context;
  context.connectedInputs = 1;  // a mono file
  context.connectedOutputs = 2;
  context.sampleRate = 48000.0f;
  context.blockSize = 256;
  HostContextScope scope(&context);

  EXPECT_EQ(Ask(audioMasterVersion), 2400);
  // Answer 0 means connected.
  EXPECT_EQ(Ask(audioMasterPinConnected, 0, 0), 0);
  EXPECT_EQ(Ask(audioMasterPinConnected, 1, 0), 1);
  EXPECT_EQ(Ask(audioMasterPinConnected, 1, 1), 0);
  EXPECT_EQ(Ask(audioMasterPinConnected, 2, 1), 1);
  EXPECT_EQ(Ask(audioMasterPinConnected, -1, 0), 1);
  EXPECT_EQ(Ask(audioMasterGetTime, 0, kVstPpqPosValid), reinterpret_cast<intptr_t>(&context.timeInfo));
  EXPECT_EQ(Ask(audioMasterGetSampleRate), 48000);
  EXPECT_EQ(Ask(audioMasterGetBlockSize), 256);
  EXPECT_EQ(HostCallback(nullptr, audioMasterAutomate, 3, 0, nullptr, 0.5f), 0);
  EXPECT_EQ(Ask(audioMasterWantMidi), 0);

  // An effect of a chain listed with pins of its own (a mono instance, a sidechain) is answered
  // from them; the others from the counts above.
  AEffect mono{};
  context.effectPins.push_back(PinCounts{&mono, 1, 1});
  EXPECT_EQ(HostCallback(&mono, audioMasterPinConnected, 0, 0, nullptr, 0.0f), 0);
  EXPECT_EQ(HostCallback(&mono, audioMasterPinConnected, 1, 1, nullptr, 0.0f), 1);
  AEffect other{};
  EXPECT_EQ(HostCallback(&other, audioMasterPinConnected, 1, 1, nullptr, 0.0f), 0);
}

TEST(HostCallback, WithoutAContextStillAnswersTheVersionButNoTime) {
  EXPECT_EQ(Ask(audioMasterVersion), 2400);
  EXPECT_EQ(Ask(audioMasterGetTime), 0);
}

}  // namespace
}  // namespace fxhost
