// The fxhush panel as an LV2 UI.
#include <algorithm>
#include <cmath>

#include "GateEditor.h"
#include "GateParm.h"
#include "PanelUi.h"

namespace {
float Same(float x) { return x; }

constexpr ControlPort kGatePorts[] = {
    {2, 4, Same, Same}, {3, 5, Same, Same}, {4, 6, Same, Same},
    {5, 7, Same, Same}, {6, 8, Same, Same}, {7, 9, Same, Same},
};
constexpr uint32_t kLevelPort = 10;
constexpr uint32_t kGateStatePort = 11;

// The port's value as the gate's opening in thirds; a value off the scale (or not a number,
// which no integer holds) is taken at the nearer end.
int32_t GateState(float value) {
  constexpr float kOpen = 3.0f;
  if (!(value > 0.0f)) return 0;
  return static_cast<int32_t>(std::lrint(std::min(value, kOpen)));
}

struct GateUi {
  using Effect = AGate;
  using Editor = AGateEditor;
  static constexpr const char* kUri = "urn:fx-plugin-family:fxhush:ui";
  static ControlPorts Ports() { return {kGatePorts, std::size(kGatePorts)}; }
  static bool SetMeter(AGate& fx, uint32_t port, float value) {
    switch (port) {
      case kLevelPort: fx.FVuPeak = value; return true;
      case kGateStatePort: fx.FGateState = GateState(value); return true;
      default: return false;
    }
  }
};
}  // namespace

FX_LV2_UI_ENTRY(GateUi)
