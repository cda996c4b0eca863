// AFlangerEditor: the flanger's panel setters, its meter and what a new panel starts with.
#include <algorithm>
#include <cmath>

#include "uFlanger2.h"

AFlangerEditor::AFlangerEditor(AFlanger* owner)
    : PanelEditor<AFlanger, TFlangerParamsForm>(owner, TFlangerParamsForm::kWidth, TFlangerParamsForm::kHeight) {}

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

// The meter's level: the peak times 160, to nearest with ties to even. The box shows at most
// 256; the bound keeps an absurd peak inside what an int holds.
void AFlangerEditor::FeedMeters(TFlangerParamsForm& panel) {
  const float level = std::min(static_cast<float>(Owner()->FVuPeak) * 160.0f, 1.0e6f);
  panel.VUMeterBox.SetLevel(static_cast<int>(std::nearbyint(level)));
}

void AFlangerEditor::PanelCreated(TFlangerParamsForm& panel) {
  Owner()->ClearPresetSelection();
  panel.ShowProgram(0);
}
