// The rotary effect panel's layout, handlers and setters.
#include "SwirlonParm.h"

#include "ArtPictures.h"
#include "PanelEdits.h"
#include "PanelKnob.h"
#include "PanelLayout.h"
#include "RotaryParameters.h"
#include "uSwirlon.h"

namespace {
constexpr int kKnobSteps = 200;
constexpr int kKnobTop = 19;
constexpr int kKnobSize = 44;
constexpr int kProgramKnobSize = 60;
// For a 60-pixel knob face, a margin of 3 leaves a clip ellipse of radius 60 / 2 - 3 = 27.
constexpr int kProgramKnobMargin = 3;
// Positions 0 to 9 match the ten caption images; 0 stands for no preset.
constexpr int kLastProgram = 9;
}  // namespace

// FEffect is still null while this runs, so no handler that reaches the effect may fire before the
// panel's creator has set it.
TSwirlonParamsForm::TSwirlonParamsForm(void* parentWindow) : TForm(parentWindow) {
  SetBorderStyle(bsNone);
  SetColor(clBtnFace);
  SetClientWidth(kWidth);
  SetClientHeight(kHeight);

  // The bottom-left pixel is the key colour, so the corners around the round face let the
  // background show through.
  LoadArtImageList(ImageList1, art::knob_44, TMaskSource::BottomLeft);
  // The meter cells carry the well's colour around them; drawn keyed, the level box (a window
  // of its own, never erased) would show unpainted gaps there instead.
  LoadArtImageList(ImageList2, art::meter_cells, TMaskSource::Opaque);
  LoadArtImageList(BypassImageList, art::bypass_switch, TMaskSource::Opaque);
  LoadArtImageList(XLKnobImageList, art::program_knob_60, TMaskSource::BottomLeft);
  LoadArtImageList(ProgramImageList, art::rotary_program_captions, TMaskSource::Opaque);

  // Placed first, so it lies beneath every later control and receives the clicks that none of them
  // covers.
  PlaceControl(Image, this, 0, 0, kWidth, kHeight);
  Image.SetAlign(alClient);
  Image.SetPicture(ArtBitmap(art::rotary_background));
  Image.OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { ImageMouseDown(s, b, sh, x, y); };

  PlaceControl(ProgramImage, this, 185, 131, 176, 20);

  // The switch shows 25 by 41 of its 28 by 44 pictures; the body lies whole in that part.
  PlaceControl(BypassGlyphSwitch, this, 22, 17, 25, 41);
  BypassGlyphSwitch.SetGlyphList(&BypassImageList);
  BypassGlyphSwitch.OnChange = [this](TObject* s) { BypassGlyphSwitchChange(s); };

  // Places run from left to right, but the tab order differs: Tremolo, LowPass, Stereo, Vibrato,
  // Rate, WetVolume, then the program knob with 7.
  struct KnobPlace { TKnob& knob; int left; int tabOrder; void (TSwirlonParamsForm::*handler)(TObject*); };
  for (KnobPlace k : {KnobPlace{WetVolumeKnob, 85, 6, &TSwirlonParamsForm::WetVolumeKnobChange},
                      {VibratoKnob, 155, 4, &TSwirlonParamsForm::VibratoKnobChange},
                      {TremoloKnob, 226, 1, &TSwirlonParamsForm::TremoloKnobChange},
                      {LowPassKnob, 297, 2, &TSwirlonParamsForm::LowPassKnobChange},
                      {RateKnob, 367, 5, &TSwirlonParamsForm::RateKnobChange},
                      {StereoKnob, 437, 3, &TSwirlonParamsForm::StereoKnobChange}}) {
    // The handler is copied into the lambda because k ends with its loop pass, while the lambda
    // lives on in the knob.
    PlaceKnob(k.knob, this, k.left, kKnobTop, kKnobSize, ImageList1, kKnobSteps,
              [this, handler = k.handler](TObject* s) { (this->*handler)(s); });
    k.knob.SetTabOrder(k.tabOrder);
  }

  PlaceControl(ProgramKnob, this, 402, 115, kProgramKnobSize, kProgramKnobSize);
  ProgramKnob.SetMargin(kProgramKnobMargin);
  ProgramKnob.SetGlyphList(&XLKnobImageList);
  ProgramKnob.SetMin(0);
  ProgramKnob.SetMax(kLastProgram);
  ProgramKnob.SetTabOrder(7);
  // Assigned after the range is set, so nothing SetMin or SetMax does can reach ProgramKnobChange
  // while FEffect is null.
  ProgramKnob.OnChange = [this](TObject* s) { ProgramKnobChange(s); };

  // The height holds seven meter cells of 13 pixels each: 7 * 13 = 91.
  PlaceControl(LevelBox, this, 138, 102, 13, 91);
  LevelBox.SetGlyphList(&ImageList2);

  // Holding a control edits what it sets; the program knob loads every parameter a preset
  // holds at each position it passes.
  BracketEdits(BypassGlyphSwitch, FEffect, {rotary::kBypass.index});
  BracketEdits(TremoloKnob, FEffect, {rotary::kTremolo.index});
  BracketEdits(VibratoKnob, FEffect, {rotary::kVibrato.index});
  BracketEdits(LowPassKnob, FEffect, {rotary::kLowPass.index});
  BracketEdits(RateKnob, FEffect, {rotary::kRate.index});
  BracketEdits(StereoKnob, FEffect, {rotary::kStereo.index});
  BracketEdits(WetVolumeKnob, FEffect, {rotary::kWetVolume.index});
  BracketEdits(ProgramKnob, FEffect, IndicesOf(rotary::kParameters));

  FormCreate();
}

TSwirlonParamsForm::~TSwirlonParamsForm() = default;

// Zero lets Change drop a selected preset; a nonzero count would hold that back.
void TSwirlonParamsForm::FormCreate() { FUpdateCount = 0; }

// With preset 3 selected, the first knob movement loads 0 and shows caption 0; later movements
// find Preset() at 0 and skip both. The load comes before ShowProgram, so a ProgramKnobChange set
// off by moving the knob would find the numbers equal and stop.
void TSwirlonParamsForm::Change() {
  if (FUpdateCount == 0 && FEffect->Preset() != 0) {
    FEffect->LoadPreset(0);
    ShowProgram(0);
  }
}

void TSwirlonParamsForm::ChorusMaxDelayScrollBarChange(TObject* /*Sender*/) {}

// The copy is stored before the value is sent, so a panel refresh that follows finds both equal
// and leaves the knob alone under the user's hand.
void TSwirlonParamsForm::KnobChange(TKnob& knob, float& copy, int32_t index) {
  Change();
  copy = knob.GetFraction();
  FEffect->setParameterAutomated(index, copy);
}

// Knob, panel copy and parameter index must belong together in each handler; a mismatch would make
// the refresh compare against the wrong copy.
void TSwirlonParamsForm::TremoloKnobChange(TObject* /*Sender*/) { KnobChange(TremoloKnob, FTremolo, rotary::kTremolo.index); }
void TSwirlonParamsForm::VibratoKnobChange(TObject* /*Sender*/) { KnobChange(VibratoKnob, FVibrato, rotary::kVibrato.index); }
void TSwirlonParamsForm::LowPassKnobChange(TObject* /*Sender*/) { KnobChange(LowPassKnob, FLowPass, rotary::kLowPass.index); }
void TSwirlonParamsForm::RateKnobChange(TObject* /*Sender*/) { KnobChange(RateKnob, FRate, rotary::kRate.index); }
void TSwirlonParamsForm::StereoKnobChange(TObject* /*Sender*/) { KnobChange(StereoKnob, FStereo, rotary::kStereo.index); }
void TSwirlonParamsForm::WetVolumeKnobChange(TObject* /*Sender*/) {
  KnobChange(WetVolumeKnob, FWetVolume, rotary::kWetVolume.index);
}

void TSwirlonParamsForm::BypassGlyphSwitchChange(TObject* /*Sender*/) {
  Change();
  // The switch already has this state, so writing it back fires no second change.
  SetBypass(BypassGlyphSwitch.State());
  FEffect->setParameterAutomated(rotary::kBypass.index, FBypass ? 1.0f : 0.0f);
}

// Loads only when the position differs from the effect's preset, so a knob moved by ShowProgram
// after a load does not load again. Turning to 0 drops the selection and leaves the parameters as
// they are.
void TSwirlonParamsForm::ProgramKnobChange(TObject* /*Sender*/) {
  const int32_t n = ProgramKnob.Value();
  if (FEffect->Preset() != n) {
    FEffect->LoadPreset(n);
    ShowProgram(n);
  }
}

void TSwirlonParamsForm::ImageMouseDown(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/, int X,
                                        int Y) {
  // The panel owns FAboutForm, so a box held there goes away with the panel.
  if (InAboutCorner(X, Y, Image.Width(), Image.Height(), kAboutRightMargin)) ShowAboutBox(FAboutForm, *this);
}

// Only displays n, so callers load the preset first. It must lie within 0 to 9, as it also picks
// the caption image.
void TSwirlonParamsForm::ShowProgram(int32_t n) {
  ProgramKnob.SetValue(n);
  ProgramImageList.GetBitmap(n, ProgramImage.Picture());
  ProgramImage.Repaint();
}

// The copies start at 0, so the first refresh of a new panel moves the knobs whose stored value is
// not 0.
void TSwirlonParamsForm::SetLowPass(float x) { StoreAndMoveKnobIfDiffers(LowPassKnob, FLowPass, x); }
void TSwirlonParamsForm::SetTremolo(float x) { StoreAndMoveKnobIfDiffers(TremoloKnob, FTremolo, x); }
void TSwirlonParamsForm::SetVibrato(float x) { StoreAndMoveKnobIfDiffers(VibratoKnob, FVibrato, x); }
void TSwirlonParamsForm::SetRate(float x) { StoreAndMoveKnobIfDiffers(RateKnob, FRate, x); }
void TSwirlonParamsForm::SetStereo(float x) { StoreAndMoveKnobIfDiffers(StereoKnob, FStereo, x); }
void TSwirlonParamsForm::SetWetVolume(float x) { StoreAndMoveKnobIfDiffers(WetVolumeKnob, FWetVolume, x); }

// If SetState changes the switch, its handler calls back here with the same b; that inner call
// changes no state, which ends the chain.
void TSwirlonParamsForm::SetBypass(bool b) {
  FBypass = b;
  BypassGlyphSwitch.SetState(b);
}
