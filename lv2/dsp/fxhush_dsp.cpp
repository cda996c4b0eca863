// The fxhush noise gate as an LV2 plug-in.
#include "Lv2Plugin.h"
#include "uGate.h"

namespace {
// Supplies the gate's side of Lv2Plugin, which reads its ports, parameters and meters from here;
// lv2_descriptor hands the host the resulting plug-in.
struct GatePlugin {
  using Effect = AGate;
  static constexpr const char* kUri = "urn:fx-plugin-family:fxhush";
  static constexpr const auto& kParameters = gate::kParameters;
  static constexpr uint32_t kFirstMeter = gate::ports::kFirstMeter;
  static constexpr uint32_t kMeterCount = std::size(gate::ports::kMeters);
  // With no latency or transport port in the map, Run writes no latency and processes each block
  // whole.
  static constexpr uint32_t kLatencyPort = lv2port::kNoPort;
  static constexpr float kLatencyFrames = 0.0f;
  static constexpr uint32_t kTimePort = lv2port::kNoPort;
  static void WriteMeters(const AGate& fx, float* const* meters) {
    // Indices follow the order of gate::ports::kMeters; an unconnected port is null.
    if (meters[0]) *meters[0] = fx.FVuPeak;
    if (meters[1]) *meters[1] = static_cast<float>(fx.FGateState);
  }
};
}  // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
  return index == 0 ? lv2front::Lv2Plugin<GatePlugin>::Descriptor() : nullptr;
}
