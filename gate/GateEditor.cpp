// AGateEditor: the gate panel's setters in the refresh's order, and its meter and lamp.
#include "GateEditor.h"

#include "MeterLevel.h"

namespace {
// The lamp is dark while the gate is open and brightest when it is shut.
constexpr int32_t kLampShutImage = 3;
}  // namespace

AGateEditor::AGateEditor(AGate* owner)
    : PanelEditor<AGate, TGateParamsForm>(owner, TGateParamsForm::kWidth, TGateParamsForm::kHeight) {}

// The editor hands itself to the effect, which owns it from then on.
void AttachVstEditor(AGate& effect) { new AGateEditor(&effect); }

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
  panel.VUMeterBox.SetLevel(PeakMeterLevel(fx.FVuPeak));
  const int lamp = static_cast<int>(kLampShutImage - fx.FGateState);
  panel.GateOnGlyphImageList.SetImageIndex(lamp);
}
