// The host side of the plug-in interface: the callback every loaded effect talks to, and the
// state it answers from (channel connections, rate, block size, the song position record).
#pragma once

#include <cstdint>
#include <vector>

#include "VstInterface.h"

namespace fxhost {

// The version fxhost announces: the last revision of the interface.
constexpr intptr_t kHostVersion = 2400;

// The pins of one effect that are connected: those below each count.
struct PinCounts {
  const AEffect* effect = nullptr;
  int32_t inputs = 2, outputs = 2;
};

struct HostContext {
  int32_t connectedInputs = 2;   // input pins below this are connected (effects not listed below)
  int32_t connectedOutputs = 2;  // output pins below this are connected
  std::vector<PinCounts> effectPins;  // effects of a chain whose connections differ
  float sampleRate = 44100.0f;
  int32_t blockSize = 1024;
  VstTimeInfo timeInfo{};  // kept current by the render loop before every block
};

// The callback answers every effect of a render from this context.
void SetHostContext(HostContext* context);

intptr_t VSTCALLBACK HostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                  float opt);

}  // namespace fxhost
