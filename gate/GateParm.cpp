// The noise gate panel's layout, handlers and setters.
#include "GateParm.h"

#include "ArtPictures.h"
#include "GateParameters.h"
#include "PanelEdits.h"
#include "PanelKnob.h"
#include "PanelLayout.h"
#include "uGate.h"

namespace {
constexpr int kKnobSteps = 200;
constexpr int kKnobTop = 20;
constexpr int kKnobSize = 44;
}  // namespace

TGateParamsForm::TGateParamsForm(void* parentWindow) : TForm(parentWindow) {
  // No frame, since the panel sits inside the host's window.
  SetBorderStyle(bsNone);
  SetColor(clBtnFace);
  SetCaption("fxhush gate");
  SetClientWidth(kWidth);
  SetClientHeight(kHeight);

  // The lists are filled before the controls are handed them. They are also declared ahead of the
  // controls in the class, so they are destroyed after everything that draws from them.
  LoadArtImageList(KnobImageList, art::knob_44, TMaskSource::BottomLeft);
  // The level box is a window that never erases its background, so its cells are drawn whole:
  // they carry the meter well's colour around them.
  LoadArtImageList(VUImageList, art::meter_cells, TMaskSource::Opaque);
  LoadArtImageList(GateOnImageList, art::gate_lamp, TMaskSource::BottomLeft);
  LoadArtImageList(BypassImageList, art::bypass_switch, TMaskSource::Opaque);

  // The background covers the whole panel and, placed first, lies beneath the other controls, so
  // its handler gets the presses that miss them.
  PlaceControl(Image, this, 0, 0, kWidth, kHeight);
  Image.SetAlign(alClient);
  Image.SetPicture(ArtBitmap(art::gate_background));
  Image.OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { ImageMouseDown(s, b, sh, x, y); };

  PlaceControl(GateOnGlyphImageList, this, 499, 19, 13, 13);
  GateOnGlyphImageList.SetGlyphList(&GateOnImageList);
  // Image 0 is the dark lamp, the one FeedMeters picks for a fully open gate: 3 - 3 = 0.
  GateOnGlyphImageList.SetImageIndex(0);

  PlaceControl(BypassGlyphSwitch, this, 22, 3, 28, 44);
  BypassGlyphSwitch.SetGlyphList(&BypassImageList);
  BypassGlyphSwitch.OnChange = [this](TObject* s) { BypassGlyphSwitchChange(s); };

  struct KnobPlace { TKnob& knob; int left; int tabOrder; void (TGateParamsForm::*handler)(TObject*); };
  // Each pass copies its entry, but the knob member is a reference, so the form's own knob is set
  // up. The lambda copies the handler pointer because k is gone by the time the knob moves.
  // GainKnob stands leftmost, at 152, yet comes last in the tab order.
  for (KnobPlace k : {KnobPlace{ThresholdKnob, 223, 1, &TGateParamsForm::ThresholdKnobChange},
                      {AttackKnob, 293, 2, &TGateParamsForm::AttackKnobChange},
                      {HoldKnob, 364, 3, &TGateParamsForm::HoldKnobChange},
                      {ReleaseKnob, 434, 4, &TGateParamsForm::ReleaseKnobChange},
                      {GainKnob, 152, 5, &TGateParamsForm::GainKnobChange}}) {
    PlaceKnob(k.knob, this, k.left, kKnobTop, kKnobSize, KnobImageList, kKnobSteps,
              [this, handler = k.handler](TObject* s) { (this->*handler)(s); });
    k.knob.SetValue(0);
    k.knob.SetTabOrder(k.tabOrder);
  }

  PlaceControl(VUMeterBox, this, 122, 4, 13, 91);
  VUMeterBox.SetGlyphList(&VUImageList);

  // Holding a control edits what it sets.
  BracketEdits(BypassGlyphSwitch, FEffect, {gate::kBypass.index});
  // The index must be the one this control's handler sends, or the host would see an edit of one
  // parameter around a change of another.
  BracketEdits(GainKnob, FEffect, {gate::kGain.index});
  BracketEdits(ThresholdKnob, FEffect, {gate::kThreshold.index});
  BracketEdits(AttackKnob, FEffect, {gate::kAttack.index});
  BracketEdits(HoldKnob, FEffect, {gate::kHold.index});
  BracketEdits(ReleaseKnob, FEffect, {gate::kRelease.index});

  FormCreate();
}

TGateParamsForm::~TGateParamsForm() = default;

void TGateParamsForm::FormCreate() {}

// A user's move goes from the knob's fraction into the form's own field, through the reference,
// and from there to the effect under the given index. FEffect is used without a null check, so it
// must be set before a knob can report a change.
void TGateParamsForm::KnobChange(TKnob& knob, float& copy, int32_t index) {
  // The setter finds the knob where it stands, so only the copy changes.
  StoreAndMoveKnob(knob, copy, knob.GetFraction());
  FEffect->setParameterAutomated(index, copy);
}

void TGateParamsForm::ThresholdKnobChange(TObject* /*Sender*/) { KnobChange(ThresholdKnob, FThreshold, gate::kThreshold.index); }
void TGateParamsForm::AttackKnobChange(TObject* /*Sender*/) { KnobChange(AttackKnob, FAttack, gate::kAttack.index); }
void TGateParamsForm::HoldKnobChange(TObject* /*Sender*/) { KnobChange(HoldKnob, FHold, gate::kHold.index); }
void TGateParamsForm::ReleaseKnobChange(TObject* /*Sender*/) { KnobChange(ReleaseKnob, FRelease, gate::kRelease.index); }
void TGateParamsForm::GainKnobChange(TObject* /*Sender*/) { KnobChange(GainKnob, FGain, gate::kGain.index); }

void TGateParamsForm::BypassGlyphSwitchChange(TObject* /*Sender*/) {
  FBypass = BypassGlyphSwitch.State();
  // 1 and 0 lie on either side of the 0.5 that setParameter tests, so the effect's FBypass ends up
  // equal to the switch's state.
  FEffect->setParameterAutomated(gate::kBypass.index, FBypass ? 1.0f : 0.0f);
}

void TGateParamsForm::ImageMouseDown(TObject* /*Sender*/, TMouseButton /*Button*/, TShiftState /*Shift*/, int X,
                                     int Y) {
  // Button is not looked at, so a press of any mouse button in the corner counts.
  if (InAboutCorner(X, Y, Image.Width(), Image.Height(), kAboutRightMargin)) ShowAboutBox(FAboutForm, *this);
}

// The refresh passes the effect's stored state. If the switch has to move, its handler sends that
// same state back, which leaves the effect's value as it was.
void TGateParamsForm::SetBypass(bool b) {
  FBypass = b;
  BypassGlyphSwitch.SetState(b);
}

// The same helper as in KnobChange, but here the value comes from the effect, so the knob may have
// to move to it.
void TGateParamsForm::SetGain(float x) { StoreAndMoveKnob(GainKnob, FGain, x); }
void TGateParamsForm::SetAttack(float x) { StoreAndMoveKnob(AttackKnob, FAttack, x); }
void TGateParamsForm::SetRelease(float x) { StoreAndMoveKnob(ReleaseKnob, FRelease, x); }
void TGateParamsForm::SetThreshold(float x) { StoreAndMoveKnob(ThresholdKnob, FThreshold, x); }
void TGateParamsForm::SetHold(float x) { StoreAndMoveKnob(HoldKnob, FHold, x); }
