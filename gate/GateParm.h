// TGateParamsForm: the noise gate's panel. Five parameter knobs, the Bypass switch, the input
// meter and the gate-state lamp; moving a control sends its value to the effect, and the
// editor's refresh brings the controls back to the stored values.
#pragma once

#include <cstdint>
#include <memory>

#include "ExtCtrls.h"
#include "Forms.h"
#include "GLevel.h"
#include "GSwitch.h"
#include "GaAbout.h"
#include "GlyphIL.h"
#include "ImageList.h"
#include "Knob.h"

class AGate;

class TGateParamsForm : public TForm {
 public:
  static constexpr int kWidth = 567;
  static constexpr int kHeight = 99;
  // The hot corner on the right is this wide.
  static constexpr int kAboutRightMargin = 90;

  explicit TGateParamsForm(void* parentWindow);
  ~TGateParamsForm() override;

  // Setters of the editor's refresh. Each keeps the value and sets its control from it; the
  // control moves, and answers through its handler, only when its position differs.
  void SetBypass(bool b);
  void SetGain(float x);
  void SetAttack(float x);
  void SetRelease(float x);
  void SetThreshold(float x);
  void SetHold(float x);

  // Image lists, created before the controls that draw from them.
  TImageList KnobImageList;
  TImageList VUImageList;
  TImageList GateOnImageList;
  TImageList BypassImageList;

  // In the order of the layout, which is also the stacking order.
  TImage Image;
  TGlyphImageList GateOnGlyphImageList;
  TGlyphSwitch BypassGlyphSwitch;
  TKnob ThresholdKnob;
  TKnob AttackKnob;
  TKnob HoldKnob;
  TKnob ReleaseKnob;
  TKnob GainKnob;
  TGlyphLevelBox VUMeterBox;

  AGate* FEffect = nullptr;
  bool FBypass = false;
  float FGain = 0, FAttack = 0, FRelease = 0, FThreshold = 0, FHold = 0;
  std::unique_ptr<TGateAboutForm> FAboutForm;

 private:
  void FormCreate();
  // What every knob handler does: the knob's fraction through its setter, then to the effect.
  void KnobChange(TKnob& knob, float& copy, int32_t index);

  void ThresholdKnobChange(TObject* Sender);
  void AttackKnobChange(TObject* Sender);
  void HoldKnobChange(TObject* Sender);
  void ReleaseKnobChange(TObject* Sender);
  void GainKnobChange(TObject* Sender);
  void BypassGlyphSwitchChange(TObject* Sender);
  void ImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
};
