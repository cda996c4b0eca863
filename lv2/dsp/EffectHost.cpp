// The effect's host callback inside an LV2 plug-in.
#include "EffectHost.h"

namespace lv2front {

namespace {
constexpr intptr_t kHostVersion = 2400;
constexpr intptr_t kPinConnected = 0;  // the interface's answer for a connected pin
}  // namespace

intptr_t VSTCALLBACK EffectHost::Callback(AEffect* effect, int32_t opcode, int32_t /*index*/, intptr_t /*value*/,
                                          void* /*ptr*/, float /*opt*/) {
  const EffectHost* host = effect ? static_cast<const EffectHost*>(effect->user) : nullptr;
  switch (opcode) {
    case audioMasterVersion:
      return kHostVersion;
    case audioMasterPinConnected:
      return kPinConnected;
    case audioMasterGetTime:
      return host && host->time ? reinterpret_cast<intptr_t>(host->time) : 0;
    default:
      // Automation needs no answer: the ports already hold the values.
      return 0;
  }
}

}  // namespace lv2front
