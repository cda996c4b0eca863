// The fxjet panel as an LV2 UI.
#include "Flanger2Parm.h"
#include "FlangerEditor.h"
#include "PanelUi.h"

namespace {
struct FlangerUi {
  using Effect = AFlanger;
  using Editor = AFlangerEditor;
  static constexpr const char* kUri = "urn:fx-plugin-family:fxjet:ui";
  static UiPorts Ports() { return UiPorts::Of(flanger::kParameters, flanger::ports::kMeters, flanger::ports::kFirstMeter); }
  static void SetMeter(AFlanger& fx, uint32_t port, float value) {
    if (port == flanger::ports::kPeak) fx.FVuPeak = value;
  }
};
}  // namespace

FX_LV2_UI_ENTRY(FlangerUi)
