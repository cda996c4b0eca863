// TSwirlonParamsForm: the rotary effect's panel. Six parameter knobs, the Bypass switch, the
// input meter and the program knob with its caption strip; moving a control sends its value to
// the effect, and the editor's refresh brings the controls back to the stored values.
#pragma once

#include <cstdint>
#include <memory>

#include "ExtCtrls.h"
#include "Forms.h"
#include "GLevel.h"
#include "GSwitch.h"
#include "ImageList.h"
#include "Knob.h"
#include "SwAbout.h"

class ASwirlon;

class TSwirlonParamsForm : public TForm {
 public:
  static constexpr int kWidth = 567;
  static constexpr int kHeight = 198;
  // The hot corner on the right is this wide.
  static constexpr int kAboutRightMargin = 70;

  explicit TSwirlonParamsForm(void* parentWindow);
  ~TSwirlonParamsForm() override;

  // Setters of the editor's refresh. A knob setter moves its knob only when the value differs
  // from the panel's copy; the bypass setter always writes the switch, which fires only on a
  // change of state.
  void SetLowPass(float x);
  void SetTremolo(float x);
  void SetVibrato(float x);
  void SetRate(float x);
  void SetStereo(float x);
  void SetWetVolume(float x);
  void SetBypass(bool b);
  // Moves the program knob to n and shows caption n.
  void ShowProgram(int32_t n);
  // A control moved by the user while a preset is selected drops the selection.
  void Change();
  // Kept for the panel's published interface; no control calls it.
  void ChorusMaxDelayScrollBarChange(TObject* Sender);

  // Image lists, created before the controls that draw from them.
  TImageList ImageList1;
  TImageList ImageList2;
  TImageList BypassImageList;
  TImageList XLKnobImageList;
  TImageList ProgramImageList;

  // In the order of the layout, which is also the stacking order.
  TImage Image;
  TImage ProgramImage;
  TGlyphSwitch BypassGlyphSwitch;
  TKnob WetVolumeKnob;
  TKnob VibratoKnob;
  TKnob TremoloKnob;
  TKnob LowPassKnob;
  TKnob RateKnob;
  TKnob StereoKnob;
  TKnob ProgramKnob;
  TGlyphLevelBox LevelBox;

  ASwirlon* FEffect = nullptr;
  int32_t FUpdateCount = 0;
  bool FBypass = false;
  float FTremolo = 0, FVibrato = 0, FLowPass = 0, FRate = 0, FStereo = 0, FWetVolume = 0;
  std::unique_ptr<TSwirlonAboutForm> FAboutForm;

 private:
  void FormCreate();
  // What every parameter knob's handler does: Change, then the knob's fraction to the panel's
  // copy and the effect.
  void KnobChange(TKnob& knob, float& copy, int32_t index);

  void TremoloKnobChange(TObject* Sender);
  void VibratoKnobChange(TObject* Sender);
  void LowPassKnobChange(TObject* Sender);
  void RateKnobChange(TObject* Sender);
  void StereoKnobChange(TObject* Sender);
  void WetVolumeKnobChange(TObject* Sender);
  void BypassGlyphSwitchChange(TObject* Sender);
  void ProgramKnobChange(TObject* Sender);
  void ImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
};
