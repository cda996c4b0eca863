// The fxjet flanger as an LV2 plug-in.
#include "Lv2Plugin.h"
#include "uFlanger2.h"

namespace {
// Supplies Lv2Plugin with the flanger's effect type, URI, parameter table and port numbers, and
// exports the resulting descriptor. Meter values leave through WriteMeters, which skips a null
// pointer.
struct FlangerPlugin {
  using Effect = AFlanger;
  static constexpr const char* kUri = "urn:fx-plugin-family:fxjet";
  static constexpr const auto& kParameters = flanger::kParameters;
  static constexpr uint32_t kFirstMeter = flanger::ports::kFirstMeter;
  static constexpr uint32_t kMeterCount = std::size(flanger::ports::kMeters);
  static constexpr uint32_t kLatencyPort = lv2port::kNoPort;
  static constexpr float kLatencyFrames = 0.0f;
  static constexpr uint32_t kTimePort = flanger::ports::kTimePosition;
  static void WriteMeters(const AFlanger& fx, float* const* meters) {
    if (meters[0]) *meters[0] = fx.FVuPeak;
  }
};
}  // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
  // Hosts count up from index 0 until they get nullptr, so any other index ends the listing.
  return index == 0 ? lv2front::Lv2Plugin<FlangerPlugin>::Descriptor() : nullptr;
}
