// The host side of the plug-in interface: the callback every loaded effect talks to, and the
// state it answers from (channel connections, rate, block size, the song position record).
#pragma once

#include <cstdint>

#include "VstInterface.h"

namespace fxhost {

// The version fxhost announces: the last revision of the interface.
constexpr intptr_t kHostVersion = 2400;

struct HostContext {
  int32_t connectedInputs = 2;   // input pins below this are connected
  int32_t connectedOutputs = 2;  // output pins below this are connected
  float sampleRate = 44100.0f;
  int32_t blockSize = 1024;
  VstTimeInfo timeInfo{};  // kept current by the render loop before every block
};

// fxhost drives one effect at a time; the callback answers from this context.
void SetHostContext(HostContext* context);

intptr_t VSTCALLBACK HostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                  float opt);

}  // namespace fxhost
