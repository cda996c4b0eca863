// AFlanger's construction, declarations and parameters.
#include "uFlanger2.h"

#include "FlangerMappings.h"
#include "FlangerPresets.h"

namespace {
// Host values outside 0..1 (or not numbers) are stored clamped, so no derived quantity can
// leave its bounds.
float Clamp01(float x) { return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f; }
}  // namespace

AFlanger::AFlanger(audioMasterCallback audioMaster)
    : PresetEffect<AudioEffectX, 10>(audioMaster, flanger::kPresets) {
  FPhase = 0.0;
  SetBridge(new AFlangerEditor(this));
  // Silence until the rings have been written once.
  FBufL.reset(new float[kRingLength]());
  FBufR.reset(new float[kRingLength]());
  setProgram(0);
  setNumInputs(2);
  setNumOutputs(2);
  canMono();
  hasVu();
  canProcessReplacing();
  setUniqueID(kJet);
  LoadPreset(1);
  LoadPreset(0);
  suspend();
  SetDefaultProgramName();
}

AFlanger::~AFlanger() = default;

void AFlanger::setParameter(int32_t index, float value) {
  const float x = Clamp01(value);
  switch (index) {
    case 2:
      FMinDelay = x;
      FDelaySamples = flanger::MinDelaySamples(x);
      break;
    case 3:
      FRange = x;
      FDepth = flanger::DepthSamples(x);
      break;
    case 4:
      FRate = x;
      FLfoRate = flanger::LfoRate(x);
      break;
    case 5:
      FStereo = x;
      FStereoOffset = flanger::StereoOffset(x);
      break;
    case 6:
      FWetVolume = x;
      FWetMix = flanger::WetMix(x);
      break;
    case 7:
      FFeedBack = x;
      FFeedBackGain = flanger::FeedBackGain(x);
      break;
    case 8:
      FSync = value > 0.5f;
      break;
    case 9:
      FBypass = value > 0.5f;
      break;
    default:
      break;
  }
  PanelRefresh();
}

float AFlanger::getParameter(int32_t index) {
  switch (index) {
    case 2: return FMinDelay;
    case 3: return FRange;
    case 4: return FRate;
    case 5: return FStereo;
    case 6: return FWetVolume;
    case 7: return FFeedBack;
    case 8: return FSync ? 1.0f : 0.0f;
    case 9: return FBypass ? 1.0f : 0.0f;
    default: return 0.0f;
  }
}
