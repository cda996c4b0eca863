// ACompressor's construction, declarations and parameters.
#include "uCompres.h"

#include "CompressorMappings.h"
#include "CompressorParameters.h"
#include "HostValue.h"

// Builds the effect in its default state and turns normalised parameter values into the quantities
// the signal path reads. Apart from bypass, a recognised parameter is kept twice: as given, for
// getParameter to hand back, and converted. The constructor loads its defaults through the same
// setter, so both forms agree from the start.
ACompressor::ACompressor(audioMasterCallback audioMaster) : EffectFrame<AudioEffect>(audioMaster, 1, kNumParams) {
  // No editor exists yet, so these refresh nothing.
  setParameter(compressor::kGain.index, compressor::kGain.defaultValue);
  setParameter(compressor::kThreshold.index, compressor::kThreshold.defaultValue);
  setParameter(compressor::kAttack.index, compressor::kAttack.defaultValue);
  setParameter(compressor::kRelease.index, compressor::kRelease.defaultValue);
  setParameter(compressor::kRatio.index, compressor::kRatio.defaultValue);
  setParameter(compressor::kMode.index, compressor::kMode.defaultValue);
  FSmoothGain = 1.0;
  FPostCount = 0;
  FInPeak = 0.0f;
  FOutPeak = 0.0f;
  // The detector's rings are zeroed by its own construction; the delay lines start silent.
  FDelayL.reset(new float[compressor::kRingLength]());
  // The empty parentheses zero the array; without them the delay would start by playing
  // indeterminate floats.
  FDelayR.reset(new float[compressor::kRingLength]());
  setProgram(0);
  setNumInputs(2);
  setNumOutputs(2);
  hasVu();
  canMono();
  canProcessReplacing(true);
  // The audio path runs 60 samples behind the detector's centre; hosts compensate for it.
  setInitialDelay(compressor::kCentreDelay);
  setUniqueID(kSqz);
  suspend();
  SetDefaultProgramName();
}

ACompressor::~ACompressor() = default;

// An index that matches no case stores nothing, yet the panel refresh at the end still runs.
void ACompressor::setParameter(int32_t index, float value) {
  switch (index) {
    case compressor::kBypass.index:
      // Exactly 0.5 leaves bypass off, and so does NaN, whose comparisons are false. Just the flag
      // is kept, so a value of 0.7 reads back as 1.0.
      FBypass = value > 0.5f;
      break;
    case compressor::kRatio.index:
      FRatio = value;
      FRatioFactor = compressor::RatioFactor(value);
      break;
    case compressor::kAttack.index:
      FAttack = value;
      FAttackMs = compressor::AttackMs(value);
      break;
    case compressor::kRelease.index:
      FRelease = value;
      FReleaseMs = compressor::ReleaseMs(value);
      break;
    case compressor::kThreshold.index:
      FThreshold = value;
      FThresholdDB = compressor::ThresholdDB(value);
      break;
    case compressor::kMode.index:
      FMode = value;
      FLinear = compressor::LinearMode(value);
      break;
    case compressor::kGain.index:
      FGain = value;
      // FiniteOrZero is applied to the conversion alone: FGain holds the raw value, which
      // getParameter returns.
      FGainDB = compressor::GainDB(FiniteOrZero(value));
      break;
    default:
      break;
  }
  PanelRefresh();
}

float ACompressor::getParameter(int32_t index) {
  switch (index) {
    case compressor::kBypass.index: return FBypass ? 1.0f : 0.0f;
    case compressor::kRatio.index: return FRatio;
    case compressor::kAttack.index: return FAttack;
    case compressor::kRelease.index: return FRelease;
    case compressor::kThreshold.index: return FThreshold;
    case compressor::kMode.index: return FMode;
    case compressor::kGain.index: return FGain;
    default: return 0.0f;
  }
}
