// The fxswirl panel as an LV2 UI.
#include "PanelUi.h"
#include "SwirlonEditor.h"
#include "SwirlonParm.h"

namespace {
float Same(float x) { return x; }

constexpr ControlPort kRotaryPorts[] = {
    {2, 4, Same, Same}, {3, 5, Same, Same}, {4, 6, Same, Same},  {5, 7, Same, Same},
    {6, 8, Same, Same}, {7, 9, Same, Same}, {8, 10, Same, Same},
};
constexpr uint32_t kLevelPort = 11;

struct RotaryUi {
  using Effect = ASwirlon;
  using Editor = ASwirlonEditor;
  static constexpr const char* kUri = "urn:fx-plugin-family:fxswirl:ui";
  static ControlPorts Ports() { return {kRotaryPorts, std::size(kRotaryPorts)}; }
  static bool SetMeter(ASwirlon& fx, uint32_t port, float value) {
    if (port != kLevelPort) return false;
    fx.FVuPeak = value;
    return true;
  }
};
}  // namespace

FX_LV2_UI_ENTRY(RotaryUi)
