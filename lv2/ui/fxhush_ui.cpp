// The fxhush panel as an LV2 UI.
#include <cmath>

#include "GateEditor.h"
#include "GateParm.h"
#include "PanelUi.h"

namespace {
struct GateUi {
  using Effect = AGate;
  using Editor = AGateEditor;
  static constexpr const char* kUri = "urn:fx-plugin-family:fxhush:ui";
  static UiPorts Ports() { return UiPorts::Of(gate::kParameters, gate::ports::kMeters, gate::ports::kFirstMeter); }
  // The lamp's port arrives within 0 to 3 and is taken at the nearest third.
  static void SetMeter(AGate& fx, uint32_t port, float value) {
    if (port == gate::ports::kPeak) fx.FVuPeak = value;
    if (port == gate::ports::kGateState) fx.FGateState = static_cast<int32_t>(std::lrint(value));
  }
};
}  // namespace

FX_LV2_UI_ENTRY(GateUi)
