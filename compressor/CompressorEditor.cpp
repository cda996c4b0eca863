// ACompressorEditor: the compressor panel's setters in the refresh's order, and its three
// meters in decibels.
#include "CompressorEditor.h"

#include "LinToDB.h"
#include "Rounding.h"

namespace {
// 14 meter steps a decibel, reckoned as 42 steps per 3 dB.
constexpr double kStepsPer3DB = 42.0;
constexpr double k3DB = 3.0;
// The level at which the input and output meters read 0 dB (five cells lit).
constexpr double kZeroDBLevel = 160.0;
// The input meter reads the detector's held level doubled, 6 dB up.
constexpr float kInputScale = 2.0f;

// A value in dB as a meter level: multiplied by 42, divided by 3, the offset added, rounded to
// the nearest integer whatever the caller's rounding mode (the level box clamps it).
int DecibelMeterLevel(float dB, double offset) {
  return static_cast<int>(glyph::NearestEven(static_cast<double>(dB) * kStepsPer3DB / k3DB + offset));
}
}  // namespace

ACompressorEditor::ACompressorEditor(ACompressor* owner)
    : PanelEditor<ACompressor, TCompressorParamsForm>(owner, TCompressorParamsForm::kWidth,
                                                      TCompressorParamsForm::kHeight) {}

// The editor hands itself to the effect, which owns it from then on.
void AttachVstEditor(ACompressor& effect) { new ACompressorEditor(&effect); }

void ACompressorEditor::CallSetters(TCompressorParamsForm& panel) {
  const ACompressor& fx = *Owner();
  panel.SetGain(fx.FGain);
  panel.SetAttack(fx.FAttack);
  panel.SetRelease(fx.FRelease);
  panel.SetRatio(fx.FRatio);
  panel.SetThreshold(fx.FThreshold);
  panel.SetLinear(fx.FLinear);
  panel.SetBypass(fx.FBypass);
}

void ACompressorEditor::FeedMeters(TCompressorParamsForm& panel) {
  const ACompressor& fx = *Owner();
  panel.InLevelBox.SetLevel(DecibelMeterLevel(LinToDB(fx.FInPeak * kInputScale), kZeroDBLevel));
  panel.OutLevelBox.SetLevel(DecibelMeterLevel(LinToDB(fx.FOutPeak), kZeroDBLevel));
  // Reduction reads upwards from 0 dB: a gain of 1 lights nothing.
  panel.ReductionLevelBox.SetLevel(DecibelMeterLevel(-LinToDB(fx.FMeterGain), 0.0));
}
