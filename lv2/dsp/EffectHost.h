// The host an effect object meets inside an LV2 plug-in: the callback it is built with answers
// the version handshake, the pin questions (an LV2 host connects all four audio ports) and the
// time request from what the instance keeps; every other request gets 0, as from a host that
// does not know it.
#pragma once

#include <cstdint>

#include "VstInterface.h"

namespace lv2front {

class EffectHost {
 public:
  static intptr_t VSTCALLBACK Callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                                       float opt);

  // From here on the effect's requests reach this host; before (while the effect is built)
  // they get the answers of a host without time information.
  void Bind(AEffect* effect) { effect->user = this; }

  // The song position of the block about to run, or null: the effect then runs free.
  const VstTimeInfo* time = nullptr;
};

}  // namespace lv2front
