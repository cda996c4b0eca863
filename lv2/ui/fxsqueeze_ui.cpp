// The fxsqueeze panel as an LV2 UI.
#include "CompParm.h"
#include "CompressorEditor.h"
#include "PanelUi.h"

namespace {
struct CompressorUi {
  using Effect = ACompressor;
  using Editor = ACompressorEditor;
  static constexpr const char* kUri = "urn:fx-plugin-family:fxsqueeze:ui";
  static UiPorts Ports() {
    return UiPorts::Of(compressor::kParameters, compressor::ports::kMeters, compressor::ports::kFirstMeter);
  }
  static void SetMeter(ACompressor& fx, uint32_t port, float value) {
    // Values arrive already clamped to the port's range, so they are stored unchanged.
    switch (port) {
      case compressor::ports::kInPeak: fx.FInPeak = value; break;
      case compressor::ports::kOutPeak: fx.FOutPeak = value; break;
      case compressor::ports::kMeterGain: fx.FMeterGain = value; break;
      default: break;
    }
  }
};
}  // namespace

FX_LV2_UI_ENTRY(CompressorUi)
