// ACompressor's construction, declarations and parameters.
#include "uCompres.h"

#include "CompressorMappings.h"

ACompressor::ACompressor(audioMasterCallback audioMaster) : EffectFrame<AudioEffect>(audioMaster, 1, kNumParams) {
  // No editor exists yet, so these refresh nothing.
  setParameter(9, 0.5f);
  setParameter(6, 0.8f);
  setParameter(4, 0.075f);
  setParameter(5, 0.2f);
  setParameter(3, 0.175f);
  setParameter(7, 0.0f);
  FSmoothGain = 1.0f;
  FPostCount = 0;
  FInPeak = 0.0f;
  FOutPeak = 0.0f;
  SetBridge(new ACompressorEditor(this));
  // The detector's rings are zeroed by its own construction; the delay lines start silent.
  FDelayL.reset(new float[compressor::kRingLength]());
  FDelayR.reset(new float[compressor::kRingLength]());
  setProgram(0);
  setNumInputs(2);
  setNumOutputs(2);
  hasVu();
  canMono();
  canProcessReplacing(true);
  setUniqueID(kSqz);
  suspend();
  SetDefaultProgramName();
}

ACompressor::~ACompressor() = default;

void ACompressor::setParameter(int32_t index, float value) {
  switch (index) {
    case 2:
      FBypass = value > 0.5f;
      break;
    case 3:
      FRatio = value;
      FRatioFactor = compressor::RatioFactor(value);
      break;
    case 4:
      FAttack = value;
      FAttackMs = compressor::AttackMs(value);
      break;
    case 5:
      FRelease = value;
      FReleaseMs = compressor::ReleaseMs(value);
      break;
    case 6:
      FThreshold = value;
      FThresholdDB = compressor::ThresholdDB(value);
      break;
    case 7:
      FMode = value;
      FLinear = compressor::LinearMode(value);
      break;
    case 9:
      FGain = value;
      FGainDB = compressor::GainDB(value);
      break;
    default:
      break;
  }
  PanelRefresh();
}

float ACompressor::getParameter(int32_t index) {
  switch (index) {
    case 2: return FBypass ? 1.0f : 0.0f;
    case 3: return FRatio;
    case 4: return FAttack;
    case 5: return FRelease;
    case 6: return FThreshold;
    case 7: return FMode;
    case 9: return FGain;
    default: return 0.0f;
  }
}
