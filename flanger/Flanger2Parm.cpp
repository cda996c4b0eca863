// The flanger panel's layout, handlers and setters.
#include "Flanger2Parm.h"

#include "ArtPictures.h"
#include "FlangerParameters.h"
#include "PanelEdits.h"
#include "PanelKnob.h"
#include "PanelLayout.h"
#include "uFlanger2.h"

namespace {
// SetSync puts this same count back on the Rate knob when Sync goes off, so the layout and that
// setter have to share it.
constexpr int32_t kKnobSteps = 200;
constexpr int32_t kSyncedRateSteps = 5;
}  // namespace

TFlangerParamsForm::TFlangerParamsForm(void* parentWindow) : TForm(parentWindow) {
  SetBorderStyle(bsNone);
  SetColor(clBtnFace);
  SetClientWidth(kWidth);
  SetClientHeight(kHeight);

  LoadArtImageList(ProgramImageList, art::flanger_program_captions, TMaskSource::Opaque);
  // The level box is a window that never erases its background, so its cells are drawn whole:
  // they carry the meter well's colour around them.
  LoadArtImageList(LevelImageList, art::meter_cells, TMaskSource::Opaque);
  LoadArtImageList(SyncSwitchImageList, art::sync_switch, TMaskSource::Opaque);
  LoadArtImageList(BypassImageList, art::bypass_switch, TMaskSource::Opaque);
  LoadArtImageList(KnobImageList, art::knob_44, TMaskSource::BottomLeft);

  PlaceControl(Image, this, 0, 0, kWidth, kHeight);
  Image.SetAlign(alClient);
  Image.SetPicture(ArtBitmap(art::flanger_background));
  Image.OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { ImageMouseDown(s, b, sh, x, y); };

  // The picture stays unset here; ShowProgram fills it, first when the editor calls it with 0 for
  // a newly created panel.
  PlaceControl(ProgramImage, this, 186, 131, 170, 18);

  PlaceControl(BypassSwitch, this, 22, 17, 28, 44);
  BypassSwitch.SetGlyphList(&BypassImageList);
  BypassSwitch.OnChange = [this](TObject* s) { BypassSwitchChange(s); };

  // Each knob but Rate stores its copy and sends its parameter; Rate has a handler of its own.
  const auto sends = [this](TKnob& knob, float& copy, int32_t index) -> TNotifyEvent {
    // The references captured here bind to the form's own knob and float, not to the parameters of
    // sends, so the handler outlives the call that made it. The index is a plain local and has to
    // be captured by value.
    return [this, &knob, &copy, index](TObject*) { KnobChange(knob, copy, index); };
  };
  struct KnobPlace { TKnob& knob; int left; TNotifyEvent onChange; };
  for (const KnobPlace& k : {KnobPlace{WetVolumeKnob, 85, sends(WetVolumeKnob, FWetVolume, flanger::kWetVolume.index)},
                             {FeedBackKnob, 155, sends(FeedBackKnob, FFeedBack, flanger::kFeedBack.index)},
                             {MinDelayKnob, 226, sends(MinDelayKnob, FMinDelay, flanger::kMinDelay.index)},
                             {RangeKnob, 297, sends(RangeKnob, FRange, flanger::kRange.index)},
                             {StereoKnob, 367, sends(StereoKnob, FStereo, flanger::kStereo.index)},
                             {RateKnob, 437, [this](TObject* s) { RateKnobChange(s); }}})
    PlaceKnob(k.knob, this, k.left, 19, 44, KnobImageList, kKnobSteps, k.onChange);

  PlaceControl(SyncSwitch, this, 513, 34, 40, 16);
  SyncSwitch.SetGlyphList(&SyncSwitchImageList);
  SyncSwitch.OnChange = [this](TObject* s) { SyncSwitchChange(s); };

  // The cells sit 13 pixels apart, so the seventh starts 6 x 13 = 78 pixels after the first, and a
  // height of 89 leaves 11 for it.
  PlaceControl(VUMeterBox, this, 138, 102, 13, 89);
  VUMeterBox.SetGlyphList(&LevelImageList);

  PlaceControl(ProgramKnob, this, 402, 115, 60, 60);
  ProgramKnob.SetGlyph(ArtBitmap(art::program_knob_60));
  ProgramKnob.SetMin(0);
  // Position 0 stands for no preset and 1 to 9 for the nine presets. The maximum has to grow with
  // the preset names and the caption strip, because ShowProgram uses the position as the image
  // index.
  ProgramKnob.SetMax(9);
  ProgramKnob.OnChange = [this](TObject* s) { ProgramKnobChange(s); };

  // Holding a control edits what it sets: a Sync click may move the Rate knob with it, and the
  // program knob loads every parameter a preset holds at each position it passes.
  BracketEdits(WetVolumeKnob, FEffect, {flanger::kWetVolume.index});
  BracketEdits(FeedBackKnob, FEffect, {flanger::kFeedBack.index});
  BracketEdits(MinDelayKnob, FEffect, {flanger::kMinDelay.index});
  BracketEdits(RangeKnob, FEffect, {flanger::kRange.index});
  BracketEdits(StereoKnob, FEffect, {flanger::kStereo.index});
  BracketEdits(RateKnob, FEffect, {flanger::kRate.index});
  BracketEdits(BypassSwitch, FEffect, {flanger::kBypass.index});
  BracketEdits(SyncSwitch, FEffect, {flanger::kSync.index, flanger::kRate.index});
  BracketEdits(ProgramKnob, FEffect, IndicesOf(flanger::kParameters));

  FormCreate();
}

TFlangerParamsForm::~TFlangerParamsForm() = default;

// Change drops a selected preset only while this count is zero.
void TFlangerParamsForm::FormCreate() { FUpdateCount = 0; }

void TFlangerParamsForm::Change() {
  if (FUpdateCount == 0 && FEffect->Preset() != 0) {
    // The effect's selection is cleared before the knob moves, so that if SetValue raises
    // OnChange, ProgramKnobChange finds the preset already at 0 and does nothing.
    FEffect->LoadPreset(0);
    ShowProgram(0);
  }
}

void TFlangerParamsForm::KnobChange(TKnob& knob, float& copy, int32_t index) {
  Change();
  // The copy is stored before the effect hears of it, so a refresh bringing the same value back
  // finds no difference and leaves the knob where the user holds it.
  copy = knob.GetFraction();
  FEffect->setParameterAutomated(index, copy);
}

void TFlangerParamsForm::RateKnobChange(TObject* /*Sender*/) {
  // Nothing this handler calls reports failure by throwing; the guard keeps it so.
  try {
    KnobChange(RateKnob, FRate, flanger::kRate.index);
  } catch (...) {
  }
}

void TFlangerParamsForm::BypassSwitchChange(TObject* /*Sender*/) {
  // Unlike the knob handlers, the two switch handlers don't call Change, so a selected preset
  // stays selected.
  SetBypass(BypassSwitch.State());
  FEffect->setParameterAutomated(flanger::kBypass.index, FBypass ? 1.0f : 0.0f);
}

void TFlangerParamsForm::SyncSwitchChange(TObject* /*Sender*/) {
  // The Rate knob's range changes before Sync is sent; if that moves the knob and raises its
  // handler, the effect receives the new rate first.
  SetSync(SyncSwitch.State());
  FEffect->setParameterAutomated(flanger::kSync.index, FSync ? 1.0f : 0.0f);
}

void TFlangerParamsForm::ProgramKnobChange(TObject* /*Sender*/) {
  const int32_t n = ProgramKnob.Value();
  // The comparison ends the loop through ShowProgram, which sets this same knob again.
  if (FEffect->Preset() != n) {
    FEffect->LoadPreset(n);
    ShowProgram(n);
  }
}

void TFlangerParamsForm::ImageMouseDown(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/, int X,
                                        int Y) {
  // X and Y are relative to the picture, so the corner is measured against the picture's size.
  if (InAboutCorner(X, Y, Image.Width(), Image.Height(), kAboutRightMargin)) ShowAboutBox(FAboutForm, *this);
}

void TFlangerParamsForm::ShowProgram(int32_t n) {
  ProgramKnob.SetValue(n);
  ProgramImageList.GetBitmap(n, ProgramImage.Picture());
  ProgramImage.Repaint();
}

void TFlangerParamsForm::SetKnob(TKnob& knob, float& copy, float x) { StoreAndMoveKnobIfDiffers(knob, copy, x); }

void TFlangerParamsForm::SetFeedBack(float x) { SetKnob(FeedBackKnob, FFeedBack, x); }
void TFlangerParamsForm::SetMinDelay(float x) { SetKnob(MinDelayKnob, FMinDelay, x); }
void TFlangerParamsForm::SetRange(float x) { SetKnob(RangeKnob, FRange, x); }
void TFlangerParamsForm::SetRate(float x) { SetKnob(RateKnob, FRate, x); }
void TFlangerParamsForm::SetStereo(float x) { SetKnob(StereoKnob, FStereo, x); }
void TFlangerParamsForm::SetWetVolume(float x) { SetKnob(WetVolumeKnob, FWetVolume, x); }

void TFlangerParamsForm::SetBypass(bool b) {
  if (b != FBypass) {
    // Storing first means that a change event raised by SetState re-enters with an equal value and
    // stops at the test above.
    FBypass = b;
    BypassSwitch.SetState(b);
  }
}

void TFlangerParamsForm::SetSync(bool b) {
  // The range is set on every call, even when Sync is unchanged. The editor's refresh calls
  // SetSync before SetRate, so the rate is placed on a knob that already has the right number of
  // steps: 5 when synced, 200 when free.
  RateKnob.SetMax(b ? kSyncedRateSteps : kKnobSteps);
  if (b != FSync) {
    FSync = b;
    SyncSwitch.SetState(b);
  }
}
