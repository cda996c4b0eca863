// The fxswirl rotary effect as an LV2 plug-in.
#include "Lv2Plugin.h"
#include "uSwirlon.h"

namespace {
// Supplies Lv2Plugin with the rotary effect's type, URI, parameter table and port numbers, and
// exports the resulting descriptor. Its one meter is copied from FVuPeak when the pointer is set.
struct RotaryPlugin {
  using Effect = ASwirlon;
  static constexpr const char* kUri = "urn:fx-plugin-family:fxswirl";
  static constexpr const auto& kParameters = rotary::kParameters;
  static constexpr uint32_t kFirstMeter = rotary::ports::kFirstMeter;
  static constexpr uint32_t kMeterCount = std::size(rotary::ports::kMeters);
  static constexpr uint32_t kLatencyPort = lv2port::kNoPort;
  static constexpr float kLatencyFrames = 0.0f;
  // With kNoPort here and for latency, Plugins.cpp must say the same in its row.
  static constexpr uint32_t kTimePort = lv2port::kNoPort;
  static void WriteMeters(const ASwirlon& fx, float* const* meters) {
    if (meters[0]) *meters[0] = fx.FVuPeak;
  }
};
}  // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
  return index == 0 ? lv2front::Lv2Plugin<RotaryPlugin>::Descriptor() : nullptr;
}
