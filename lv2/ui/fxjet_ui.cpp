// The fxjet panel as an LV2 UI.
#include "Flanger2Parm.h"
#include "FlangerEditor.h"
#include "PanelUi.h"

namespace {
float Same(float x) { return x; }

constexpr ControlPort kFlangerPorts[] = {
    {2, 4, Same, Same}, {3, 5, Same, Same}, {4, 6, Same, Same},  {5, 7, Same, Same},
    {6, 8, Same, Same}, {7, 9, Same, Same}, {8, 10, Same, Same}, {9, 11, Same, Same},
};
constexpr uint32_t kLevelPort = 12;

struct FlangerUi {
  using Effect = AFlanger;
  using Editor = AFlangerEditor;
  static constexpr const char* kUri = "urn:fx-plugin-family:fxjet:ui";
  static ControlPorts Ports() { return {kFlangerPorts, std::size(kFlangerPorts)}; }
  static bool SetMeter(AFlanger& fx, uint32_t port, float value) {
    if (port != kLevelPort) return false;
    fx.FVuPeak = value;
    return true;
  }
};
}  // namespace

FX_LV2_UI_ENTRY(FlangerUi)
