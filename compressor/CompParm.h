// TCompressorParamsForm: the compressor's panel. Five parameter knobs, the Bypass switch, the
// Lin and Exp pair choosing the smoothing law, and the input, output and reduction meters;
// moving a control sends its value to the effect, and the editor's refresh brings the
// controls back to the stored values.
#pragma once

#include <cstdint>
#include <memory>

#include "CoAbout.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "GLevel.h"
#include "GSwitch.h"
#include "ImageList.h"
#include "Knob.h"

class ACompressor;

class TCompressorParamsForm : public TForm {
 public:
  static constexpr int kWidth = 567;
  static constexpr int kHeight = 198;
  // The hot corner on the right is this wide.
  static constexpr int kAboutRightMargin = 90;

  explicit TCompressorParamsForm(void* parentWindow);
  ~TCompressorParamsForm() override;

  // Setters of the editor's refresh. Each keeps the value and sets its control from it; the
  // control moves, and answers through its handler, only when its position differs.
  void SetGain(float x);
  void SetAttack(float x);
  void SetRelease(float x);
  void SetRatio(float x);
  void SetThreshold(float x);
  // Moves the Lin and Exp lamps only; their states raise no click, so nothing is sent.
  void SetLinear(bool b);
  void SetBypass(bool b);

  // Image lists, created before the controls that draw from them.
  TImageList ImageList1;
  TImageList Level1ImageList;
  TImageList Level2ImageList;
  TImageList RedImageList;
  TImageList BypassImageList;

  // In the order of the layout, which is also the stacking order.
  TImage Image;
  TGlyphSwitch LinSwitch;
  TGlyphSwitch ExpSwitch;
  TGlyphSwitch BypassSwitch;
  TKnob ThresholdKnob;
  TKnob RatioKnob;
  TKnob AttackKnob;
  TKnob ReleaseKnob;
  TKnob GainKnob;
  TGlyphLevelBox InLevelBox;
  TGlyphLevelBox OutLevelBox;
  TGlyphLevelBox ReductionLevelBox;

  std::unique_ptr<TCompressorAboutForm> FAboutForm;
  ACompressor* FEffect = nullptr;
  bool FBypass = false;
  float FGain = 0, FAttack = 0, FRelease = 0, FRatio = 0, FThreshold = 0;
  bool FLinear = false;

 private:
  void FormCreate();
  // What every knob handler does: the knob's fraction through its setter, then to the effect.
  void KnobChange(TKnob& knob, float& copy, int32_t index);
  // The Lin and Exp switches act as radio buttons: the clicked one ends up on, the other off.
  void SelectLaw(bool linear);

  void GainKnobChange(TObject* Sender);
  void ThresholdKnobChange(TObject* Sender);
  void RatioKnobChange(TObject* Sender);
  void AttackKnobChange(TObject* Sender);
  void ReleaseKnobChange(TObject* Sender);
  void LinSwitchClick(TObject* Sender);
  void ExpSwitchClick(TObject* Sender);
  void BypassSwitchChange(TObject* Sender);
  void ImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
};
