// The fxsqueeze panel as an LV2 UI.
#include "CompParm.h"
#include "CompressorEditor.h"
#include "PanelUi.h"

namespace {
float Same(float x) { return x; }

constexpr ControlPort kCompressorPorts[] = {
    {2, 4, Same, Same}, {3, 5, Same, Same}, {4, 6, Same, Same},  {5, 7, Same, Same},
    {6, 8, Same, Same}, {7, 9, Same, Same}, {9, 10, Same, Same},
};
constexpr uint32_t kInputLevelPort = 11;
constexpr uint32_t kOutputLevelPort = 12;
constexpr uint32_t kGainPort = 13;

struct CompressorUi {
  using Effect = ACompressor;
  using Editor = ACompressorEditor;
  static constexpr const char* kUri = "urn:fx-plugin-family:fxsqueeze:ui";
  static ControlPorts Ports() { return {kCompressorPorts, std::size(kCompressorPorts)}; }
  static bool SetMeter(ACompressor& fx, uint32_t port, float value) {
    switch (port) {
      case kInputLevelPort: fx.FInPeak = value; return true;
      case kOutputLevelPort: fx.FOutPeak = value; return true;
      case kGainPort: fx.FMeterGain = value; return true;
      default: return false;
    }
  }
};
}  // namespace

FX_LV2_UI_ENTRY(CompressorUi)
