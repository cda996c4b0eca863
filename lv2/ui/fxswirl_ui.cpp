// The fxswirl panel as an LV2 UI.
#include "PanelUi.h"
#include "SwirlonEditor.h"
#include "SwirlonParm.h"

namespace {
struct RotaryUi {
  using Effect = ASwirlon;
  using Editor = ASwirlonEditor;
  static constexpr const char* kUri = "urn:fx-plugin-family:fxswirl:ui";
  static UiPorts Ports() { return UiPorts::Of(rotary::kParameters, rotary::ports::kMeters, rotary::ports::kFirstMeter); }
  static void SetMeter(ASwirlon& fx, uint32_t port, float value) {
    if (port == rotary::ports::kPeak) fx.FVuPeak = value;
  }
};
}  // namespace

FX_LV2_UI_ENTRY(RotaryUi)
