// The fxsqueeze compressor as an LV2 plug-in.
#include "Lv2Plugin.h"
#include "TwoBandDetector.h"
#include "uCompres.h"

namespace {
// Supplies Lv2Plugin with the compressor's effect type, URI, tables and port numbers, and exports
// the resulting descriptor to the host.
struct CompressorPlugin {
  using Effect = ACompressor;
  static constexpr const char* kUri = "urn:fx-plugin-family:fxsqueeze";
  static constexpr const auto& kParameters = compressor::kParameters;
  static constexpr uint32_t kFirstMeter = compressor::ports::kFirstMeter;
  static constexpr uint32_t kMeterCount = std::size(compressor::ports::kMeters);
  // Plugins.cpp describes this same port and delay, so the Turtle's latency maximum follows
  // kCentreDelay too.
  static constexpr uint32_t kLatencyPort = compressor::ports::kLatency;
  // The audio path's delay.
  static constexpr float kLatencyFrames = compressor::kCentreDelay;
  static constexpr uint32_t kTimePort = lv2port::kNoPort;
  static void WriteMeters(const ACompressor& fx, float* const* meters) {
    // The array needs at least three entries; each is tested separately, so one null pointer does
    // not silence the others.
    if (meters[0]) *meters[0] = fx.FInPeak;
    if (meters[1]) *meters[1] = fx.FOutPeak;
    if (meters[2]) *meters[2] = fx.FMeterGain;
  }
};
}  // namespace

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
  return index == 0 ? lv2front::Lv2Plugin<CompressorPlugin>::Descriptor() : nullptr;
}
