// AGateEditor: the gate panel's setters in the refresh's order, and its meter and lamp.
#include "GateParm.h"
#include "Rounding.h"
#include "uGate.h"

namespace {
// The meter shows the peak times 160, rounded to nearest with ties to even whatever the
// host's rounding mode; the box clamps to its range.
int MeterLevel(float peak) { return static_cast<int>(glyph::NearestEven(static_cast<double>(peak * 160.0f))); }

// The lamp is dark while the gate is open and brightest when it is shut.
constexpr int32_t kLampShutImage = 3;
}  // namespace

AGateEditor::AGateEditor(AGate* owner)
    : PanelEditor<AGate, TGateParamsForm>(owner, TGateParamsForm::kWidth, TGateParamsForm::kHeight) {}

void AGateEditor::CallSetters(TGateParamsForm& panel) {
  const AGate& fx = *Owner();
  panel.SetBypass(fx.FBypass);
  panel.SetGain(fx.FGain);
  panel.SetAttack(fx.FAttack);
  panel.SetRelease(fx.FRelease);
  panel.SetThreshold(fx.FThreshold);
  panel.SetHold(fx.FHold);
}

void AGateEditor::FeedMeters(TGateParamsForm& panel) {
  const AGate& fx = *Owner();
  panel.VUMeterBox.SetLevel(MeterLevel(fx.FVuPeak));
  const int lamp = static_cast<int>(kLampShutImage - fx.FGateState);
  if (panel.GateOnGlyphImageList.ImageIndex() != lamp) {
    panel.GateOnGlyphImageList.SetImageIndex(lamp);
    // The lamp only invalidates itself; painting now shows it in this idle, as the meter is,
    // rather than in the next.
    panel.PaintPending();
  }
}
