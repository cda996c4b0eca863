// TFlangerParamsForm: the flanger's panel. Six parameter knobs, the Bypass and Sync switches,
// the input meter and the program knob with its caption strip; moving a control sends its
// value to the effect, and the editor's refresh brings the controls back to the stored values.
#pragma once

#include <cstdint>
#include <memory>

#include "ExtCtrls.h"
#include "FlAbout.h"
#include "Forms.h"
#include "GLevel.h"
#include "GSwitch.h"
#include "ImageList.h"
#include "Knob.h"

class AFlanger;

class TFlangerParamsForm : public TForm {
 public:
  static constexpr int kWidth = 567;
  static constexpr int kHeight = 198;
  // The hot corner on the right is this wide.
  static constexpr int kAboutRightMargin = 70;

  explicit TFlangerParamsForm(void* parentWindow);
  ~TFlangerParamsForm() override;

  // Setters of the editor's refresh: each moves its control only when the value differs.
  void SetBypass(bool b);
  void SetSync(bool b);
  void SetFeedBack(float x);
  void SetMinDelay(float x);
  void SetRange(float x);
  void SetRate(float x);
  void SetStereo(float x);
  void SetWetVolume(float x);
  // Moves the program knob to n and shows caption n.
  void ShowProgram(int32_t n);

  // Image lists, created before the controls that draw from them.
  TImageList ProgramImageList;
  TImageList LevelImageList;
  TImageList SyncSwitchImageList;
  TImageList BypassImageList;
  TImageList KnobImageList;

  TImage Image;
  TImage ProgramImage;
  TGlyphSwitch BypassSwitch;
  TKnob WetVolumeKnob;
  TKnob FeedBackKnob;
  TKnob MinDelayKnob;
  TKnob RangeKnob;
  TKnob StereoKnob;
  TKnob RateKnob;
  TGlyphSwitch SyncSwitch;
  TGlyphLevelBox VUMeterBox;
  TKnob ProgramKnob;

  AFlanger* FEffect = nullptr;
  float FFeedBack = 0, FMinDelay = 0, FRange = 0, FRate = 0, FStereo = 0, FWetVolume = 0;
  bool FBypass = false, FSync = false;
  std::unique_ptr<TFlangerAboutForm> FAboutForm;
  int32_t FUpdateCount = 0;

 private:
  void FormCreate();
  // A knob moved by the user while a preset is selected drops the selection.
  void Change();
  // A knob handler: Change, then the knob's fraction to the panel's copy and the effect.
  void KnobChange(TKnob& knob, float& copy, int32_t index);
  void SetKnob(TKnob& knob, float& copy, float x);

  void BypassSwitchChange(TObject* Sender);
  void SyncSwitchChange(TObject* Sender);
  void RateKnobChange(TObject* Sender);
  void ProgramKnobChange(TObject* Sender);
  void ImageMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
};
