// Answers to the requests a plug-in sends its host. Everything a render does not offer
// (MIDI, window sizing, automation recording) is answered with 0, which plug-ins take as "no".
#include "HostCallback.h"

#include <cmath>
#include <cstring>

namespace fxhost {
namespace {

HostContext* gContext = nullptr;

void CopyText(void* ptr, const char* text, size_t capacity) {
  if (!ptr) return;
  std::strncpy(static_cast<char*>(ptr), text, capacity - 1);
  static_cast<char*>(ptr)[capacity - 1] = '\0';
}

}  // namespace

void SetHostContext(HostContext* context) { gContext = context; }

intptr_t VSTCALLBACK HostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                  float /*opt*/) {
  switch (opcode) {
    case audioMasterVersion:
      return kHostVersion;
    case audioMasterPinConnected: {
      // 0 means connected; value 0 asks about an input, anything else about an output.
      if (!gContext) return 1;
      PinCounts pins{effect, gContext->connectedInputs, gContext->connectedOutputs};
      for (const PinCounts& p : gContext->effectPins)
        if (effect && p.effect == effect) pins = p;
      const int32_t connected = value == 0 ? pins.inputs : pins.outputs;
      return index >= 0 && index < connected ? 0 : 1;
    }
    case audioMasterGetTime:
      // The whole record is always valid, whatever fields the filter asks for.
      return gContext ? reinterpret_cast<intptr_t>(&gContext->timeInfo) : 0;
    case audioMasterGetSampleRate:
      return gContext ? static_cast<intptr_t>(std::lrint(gContext->sampleRate)) : 0;
    case audioMasterGetBlockSize:
      return gContext ? gContext->blockSize : 0;
    case audioMasterGetVendorString:
      CopyText(ptr, "fx", kVstMaxVendorStrLen);
      return 1;
    case audioMasterGetProductString:
      CopyText(ptr, "fxhost", kVstMaxProductStrLen);
      return 1;
    case audioMasterCanDo:
      return ptr && std::strcmp(static_cast<const char*>(ptr), "sendVstTimeInfo") == 0 ? 1 : 0;
    case audioMasterAutomate:  // an offline render records no automation
    default:
      return 0;
  }
}

}  // namespace fxhost
