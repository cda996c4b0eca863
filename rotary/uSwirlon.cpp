// ASwirlon's construction, declarations and parameters.
#include "uSwirlon.h"

#include "RotaryMappings.h"
#include "RotaryParameters.h"
#include "RotaryPresets.h"

ASwirlon::ASwirlon(audioMasterCallback audioMaster) : PresetEffect<AudioEffect, 9>(audioMaster, rotary::kPresets) {
  FFilterL = 0.0f;
  FFilterR = 0.0f;
  FPhase = 0.0;
  // Silence until the delay lines have been written once: the first block reads cells ahead
  // of what it has written.
  FBufL.reset(new float[kRingCells]());
  FBufR.reset(new float[kRingCells]());
  setProgram(0);
  setNumInputs(2);
  setNumOutputs(2);
  hasVu();
  canMono();
  canProcessReplacing();
  setUniqueID(kSwl);
  // Preset 1 supplies the starting parameter values; loading 0 afterwards clears the selection and
  // keeps those values.
  LoadPreset(1);
  LoadPreset(0);
  suspend();
  SetDefaultProgramName();
}

ASwirlon::~ASwirlon() = default;

// Stores the clamped value for getParameter and, where the signal path needs another scale, the
// quantity derived from it, so the mapping is worked out per change and not per block.
void ASwirlon::setParameter(int32_t index, float value) {
  const float x = rotary::Clamp01(value);
  switch (index) {
    case rotary::kBypass.index:
      // Exactly 0.5 counts as off, and so does a NaN, since the comparison is then false.
      FBypass = value > 0.5f;
      break;
    case rotary::kTremolo.index:
      FTremolo = x;
      break;
    case rotary::kVibrato.index:
      FVibrato = x;
      FVibratoDepth = rotary::VibratoDepthSamples(x);
      break;
    case rotary::kLowPass.index:
      FLowPass = x;
      FLowPassScale = rotary::LowPassScale(x);
      break;
    case rotary::kRate.index:
      FRate = x;
      FLfoRate = rotary::LfoRate(x);
      break;
    case rotary::kStereo.index:
      FStereo = x;
      FStereoSpread = rotary::StereoSpread(x);
      break;
    case rotary::kWetVolume.index:
      FWetVolume = x;
      FWetMix = rotary::WetMix(x);
      break;
    // Seven indices have a case while kNumParams is 9; the others change nothing here and read
    // back as 0, though the panel is still refreshed.
    default:
      break;
  }
  PanelRefresh();
}

// Returns the normalised values, not the derived ones.
float ASwirlon::getParameter(int32_t index) {
  switch (index) {
    case rotary::kBypass.index: return FBypass ? 1.0f : 0.0f;
    case rotary::kTremolo.index: return FTremolo;
    case rotary::kVibrato.index: return FVibrato;
    case rotary::kLowPass.index: return FLowPass;
    case rotary::kRate.index: return FRate;
    case rotary::kStereo.index: return FStereo;
    case rotary::kWetVolume.index: return FWetVolume;
    default: return 0.0f;
  }
}
