// AFlangerEditor: the flanger's panel setters, its meter and what a new panel starts with.
#include "FlangerEditor.h"

#include "MeterLevel.h"

AFlangerEditor::AFlangerEditor(AFlanger* owner)
    : PanelEditor<AFlanger, TFlangerParamsForm>(owner, TFlangerParamsForm::kWidth, TFlangerParamsForm::kHeight) {}

// The editor hands itself to the effect, which owns it from then on.
void AttachVstEditor(AFlanger& effect) { new AFlangerEditor(&effect); }

void AFlangerEditor::CallSetters(TFlangerParamsForm& panel) {
  const AFlanger& fx = *Owner();
  panel.SetBypass(fx.FBypass);
  panel.SetSync(fx.FSync);
  panel.SetFeedBack(fx.FFeedBack);
  panel.SetMinDelay(fx.FMinDelay);
  panel.SetRange(fx.FRange);
  panel.SetRate(fx.FRate);
  panel.SetStereo(fx.FStereo);
  panel.SetWetVolume(fx.FWetVolume);
}

void AFlangerEditor::FeedMeters(TFlangerParamsForm& panel) { panel.VUMeterBox.SetLevel(PeakMeterLevel(Owner()->FVuPeak)); }

void AFlangerEditor::PanelCreated(TFlangerParamsForm& panel) {
  Owner()->LoadPreset(0);  // selects no preset and changes no parameter
  panel.ShowProgram(0);
}
