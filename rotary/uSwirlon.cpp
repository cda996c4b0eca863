// ASwirlon's construction, declarations and parameters.
#include "uSwirlon.h"

#include "RotaryMappings.h"
#include "RotaryPresets.h"

ASwirlon::ASwirlon(audioMasterCallback audioMaster) : PresetEffect<AudioEffect, 9>(audioMaster, rotary::kPresets) {
  FFilterL = 0.0f;
  FFilterR = 0.0f;
  SetBridge(new ASwirlonEditor(this));
  FPhase = 0.0;
  // Silence until the delay lines have been written once: the first block reads cells ahead
  // of what it has written.
  FBufL.reset(new float[kRingLength]());
  FBufR.reset(new float[kRingLength]());
  setProgram(0);
  setNumInputs(2);
  setNumOutputs(2);
  hasVu();
  canMono();
  canProcessReplacing();
  setUniqueID(kSwl);
  LoadPreset(1);
  LoadPreset(0);
  suspend();
  SetDefaultProgramName();
}

ASwirlon::~ASwirlon() = default;

void ASwirlon::setParameter(int32_t index, float value) {
  const float x = rotary::Clamp01(value);
  switch (index) {
    case 2:
      FBypass = value > 0.5f;
      break;
    case 3:
      FTremolo = x;
      break;
    case 4:
      FVibrato = x;
      FVibratoDepth = rotary::VibratoDepthSamples(x);
      break;
    case 5:
      FLowPass = x;
      FLowPassScale = rotary::LowPassScale(x);
      break;
    case 6:
      FRate = x;
      FLfoRate = rotary::LfoRate(x);
      break;
    case 7:
      FStereo = x;
      FStereoSpread = rotary::StereoSpread(x);
      break;
    case 8:
      FWetVolume = x;
      FWetMix = rotary::WetMix(x);
      break;
    default:
      break;
  }
  PanelRefresh();
}

float ASwirlon::getParameter(int32_t index) {
  switch (index) {
    case 2: return FBypass ? 1.0f : 0.0f;
    case 3: return FTremolo;
    case 4: return FVibrato;
    case 5: return FLowPass;
    case 6: return FRate;
    case 7: return FStereo;
    case 8: return FWetVolume;
    default: return 0.0f;
  }
}
