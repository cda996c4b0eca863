// ASwirlonEditor: the rotary panel's setters, its meter and what a new panel starts with.
#include "SwirlonEditor.h"

#include "MeterLevel.h"

ASwirlonEditor::ASwirlonEditor(ASwirlon* owner)
    : PanelEditor<ASwirlon, TSwirlonParamsForm>(owner, TSwirlonParamsForm::kWidth, TSwirlonParamsForm::kHeight) {}

// The editor hands itself to the effect, which owns it from then on.
void AttachVstEditor(ASwirlon& effect) { new ASwirlonEditor(&effect); }

void ASwirlonEditor::CallSetters(TSwirlonParamsForm& panel) {
  const ASwirlon& fx = *Owner();
  panel.SetLowPass(fx.FLowPass);
  panel.SetTremolo(fx.FTremolo);
  panel.SetVibrato(fx.FVibrato);
  panel.SetRate(fx.FRate);
  panel.SetStereo(fx.FStereo);
  panel.SetWetVolume(fx.FWetVolume);
  panel.SetBypass(fx.FBypass);
}

void ASwirlonEditor::FeedMeters(TSwirlonParamsForm& panel) { panel.LevelBox.SetLevel(PeakMeterLevel(Owner()->FVuPeak)); }

void ASwirlonEditor::PanelCreated(TSwirlonParamsForm& panel) {
  Owner()->LoadPreset(0);  // selects no preset and changes no parameter
  panel.ShowProgram(0);
}
