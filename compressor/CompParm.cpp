// The compressor panel's layout, handlers and setters.
#include "CompParm.h"

#include "ArtPictures.h"
#include "CompressorParameters.h"
#include "PanelEdits.h"
#include "PanelKnob.h"
#include "PanelLayout.h"
#include "uCompres.h"

namespace {
constexpr int kKnobSteps = 200;
constexpr int kKnobTop = 19;
constexpr int kKnobSize = 44;
constexpr int kMeterTop = 102;
constexpr int kMeterWidth = 13;
constexpr int kMeterHeight = 89;

// Images of the Lin and Exp lamp strip.
constexpr int kLampUnlit = 0;
constexpr int kLampLit = 1;

// What the panel sends for the mode: Lin 1, Exp 0.
constexpr float kModeLin = 1.0f;
constexpr float kModeExp = 0.0f;

// One image of a strip as a bitmap of its own, for a switch drawn from separate bitmaps.
TBitmap StripImage(const art::ArtImage& strip, int index) {
  TImageList list;
  LoadArtImageList(list, strip, TMaskSource::Opaque);
  TBitmap image;
  list.GetBitmap(index, image);
  return image;
}
}  // namespace

TCompressorParamsForm::TCompressorParamsForm(void* parentWindow) : TForm(parentWindow) {
  SetBorderStyle(bsNone);
  SetColor(clBtnFace);
  SetCaption("fxsqueeze compressor");
  SetClientWidth(kWidth);
  SetClientHeight(kHeight);

  LoadArtImageList(ImageList1, art::knob_44, TMaskSource::BottomLeft);
  LoadArtImageList(Level1ImageList, art::meter_cells, TMaskSource::Opaque);
  LoadArtImageList(Level2ImageList, art::meter_cells, TMaskSource::Opaque);
  LoadArtImageList(RedImageList, art::reduction_meter_cells, TMaskSource::Opaque);
  LoadArtImageList(BypassImageList, art::bypass_switch, TMaskSource::Opaque);

  PlaceControl(Image, this, 0, 0, kWidth, kHeight);
  Image.SetAlign(alClient);
  Image.SetPicture(ArtBitmap(art::compressor_background));
  Image.OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { ImageMouseDown(s, b, sh, x, y); };

  // The lamp pictures are 40 pixels wide; the Lin switch shows only their first 39 columns.
  const TBitmap lit = StripImage(art::mode_switch, kLampLit);
  const TBitmap unlit = StripImage(art::mode_switch, kLampUnlit);
  PlaceControl(LinSwitch, this, 335, 143, 39, 15);
  PlaceControl(ExpSwitch, this, 407, 143, 40, 15);
  for (TGlyphSwitch* lamp : {&LinSwitch, &ExpSwitch}) {
    lamp->SetOnGlyph(lit);
    lamp->SetOffGlyph(unlit);
  }
  LinSwitch.OnClick = [this](TObject* s) { LinSwitchClick(s); };
  ExpSwitch.OnClick = [this](TObject* s) { ExpSwitchClick(s); };

  PlaceControl(BypassSwitch, this, 24, 16, 28, 44);
  BypassSwitch.SetGlyphList(&BypassImageList);
  BypassSwitch.OnChange = [this](TObject* s) { BypassSwitchChange(s); };

  struct KnobPlace { TKnob& knob; int left; int tabOrder; void (TCompressorParamsForm::*handler)(TObject*); };
  for (KnobPlace k : {KnobPlace{ThresholdKnob, 225, 3, &TCompressorParamsForm::ThresholdKnobChange},
                      {RatioKnob, 296, 4, &TCompressorParamsForm::RatioKnobChange},
                      {AttackKnob, 367, 5, &TCompressorParamsForm::AttackKnobChange},
                      {ReleaseKnob, 437, 6, &TCompressorParamsForm::ReleaseKnobChange},
                      {GainKnob, 154, 7, &TCompressorParamsForm::GainKnobChange}}) {
    PlaceKnob(k.knob, this, k.left, kKnobTop, kKnobSize, ImageList1, kKnobSteps,
              [this, handler = k.handler](TObject* s) { (this->*handler)(s); });
    k.knob.SetValue(0);
    k.knob.SetTabOrder(k.tabOrder);
  }

  struct MeterPlace { TGlyphLevelBox& box; int left; TImageList& list; };
  for (MeterPlace m : {MeterPlace{InLevelBox, 134, Level1ImageList}, {OutLevelBox, 205, Level2ImageList},
                       {ReductionLevelBox, 276, RedImageList}}) {
    PlaceControl(m.box, this, m.left, kMeterTop, kMeterWidth, kMeterHeight);
    m.box.SetGlyphList(&m.list);
  }
  // The reduction meter lights from the top down.
  ReductionLevelBox.SetInverse(true);

  // Holding a control edits what it sets.
  BracketEdits(BypassSwitch, FEffect, {compressor::kBypass.index});
  BracketEdits(LinSwitch, FEffect, {compressor::kMode.index});
  BracketEdits(ExpSwitch, FEffect, {compressor::kMode.index});
  BracketEdits(ThresholdKnob, FEffect, {compressor::kThreshold.index});
  BracketEdits(RatioKnob, FEffect, {compressor::kRatio.index});
  BracketEdits(AttackKnob, FEffect, {compressor::kAttack.index});
  BracketEdits(ReleaseKnob, FEffect, {compressor::kRelease.index});
  BracketEdits(GainKnob, FEffect, {compressor::kGain.index});

  FormCreate();
}

TCompressorParamsForm::~TCompressorParamsForm() = default;

void TCompressorParamsForm::FormCreate() {}

void TCompressorParamsForm::KnobChange(TKnob& knob, float& copy, int32_t index) {
  // The setter finds the knob where it stands, so only the copy changes.
  StoreAndMoveKnob(knob, copy, knob.GetFraction());
  FEffect->setParameterAutomated(index, copy);
}

void TCompressorParamsForm::GainKnobChange(TObject* /*Sender*/) { KnobChange(GainKnob, FGain, compressor::kGain.index); }
void TCompressorParamsForm::ThresholdKnobChange(TObject* /*Sender*/) {
  KnobChange(ThresholdKnob, FThreshold, compressor::kThreshold.index);
}
void TCompressorParamsForm::RatioKnobChange(TObject* /*Sender*/) { KnobChange(RatioKnob, FRatio, compressor::kRatio.index); }
void TCompressorParamsForm::AttackKnobChange(TObject* /*Sender*/) { KnobChange(AttackKnob, FAttack, compressor::kAttack.index); }
void TCompressorParamsForm::ReleaseKnobChange(TObject* /*Sender*/) { KnobChange(ReleaseKnob, FRelease, compressor::kRelease.index); }

// The click has already toggled the clicked switch; both states are set again, so a click on
// the switch that was on leaves it on and sends the mode once more.
void TCompressorParamsForm::SelectLaw(bool linear) {
  FLinear = linear;
  LinSwitch.SetState(linear);
  ExpSwitch.SetState(!linear);
  FEffect->setParameterAutomated(compressor::kMode.index, linear ? kModeLin : kModeExp);
}

void TCompressorParamsForm::LinSwitchClick(TObject* /*Sender*/) { SelectLaw(true); }
void TCompressorParamsForm::ExpSwitchClick(TObject* /*Sender*/) { SelectLaw(false); }

void TCompressorParamsForm::BypassSwitchChange(TObject* /*Sender*/) {
  SetBypass(BypassSwitch.State());
  FEffect->setParameterAutomated(compressor::kBypass.index, FBypass ? 1.0f : 0.0f);
}

void TCompressorParamsForm::ImageMouseDown(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/, int X,
                                           int Y) {
  if (InAboutCorner(X, Y, Image.Width(), Image.Height(), kAboutRightMargin)) ShowAboutBox(FAboutForm, *this);
}

void TCompressorParamsForm::SetGain(float x) { StoreAndMoveKnob(GainKnob, FGain, x); }
void TCompressorParamsForm::SetAttack(float x) { StoreAndMoveKnob(AttackKnob, FAttack, x); }
void TCompressorParamsForm::SetRelease(float x) { StoreAndMoveKnob(ReleaseKnob, FRelease, x); }
void TCompressorParamsForm::SetRatio(float x) { StoreAndMoveKnob(RatioKnob, FRatio, x); }
void TCompressorParamsForm::SetThreshold(float x) { StoreAndMoveKnob(ThresholdKnob, FThreshold, x); }

void TCompressorParamsForm::SetLinear(bool b) {
  FLinear = b;
  LinSwitch.SetState(b);
  ExpSwitch.SetState(!b);
}

void TCompressorParamsForm::SetBypass(bool b) {
  FBypass = b;
  BypassSwitch.SetState(b);
}
