// AFlanger's construction, declarations and parameters.
#include "uFlanger2.h"

#include "FlangerMappings.h"
#include "FlangerParameters.h"
#include "FlangerPresets.h"

namespace {
// Host values outside 0..1 (or not numbers) are stored clamped, so no derived quantity can
// leave its bounds.
float Clamp01(float x) { return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f; }
}  // namespace

AFlanger::AFlanger(audioMasterCallback audioMaster)
    : PresetEffect<AudioEffectX, 10>(audioMaster, flanger::kPresets) {
  FPhase = 0.0;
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

// Each continuous case stores the clamped value for getParameter and the quantity derived from it
// for the signal path. The two must change together, or the sound would no longer match the value
// reported back.
void AFlanger::setParameter(int32_t index, float value) {
  // A NaN fails the first comparison in Clamp01 and so becomes 0, as negative values do; 1.7
  // becomes 1.
  const float x = Clamp01(value);
  switch (index) {
    case flanger::kMinDelay.index:
      FMinDelay = x;
      FDelaySamples = flanger::MinDelaySamples(x);
      break;
    case flanger::kRange.index:
      FRange = x;
      FDepth = flanger::DepthSamples(x);
      break;
    case flanger::kRate.index:
      FRate = x;
      FLfoRate = flanger::LfoRate(x);
      break;
    case flanger::kStereo.index:
      FStereo = x;
      FStereoOffset = flanger::StereoOffset(x);
      break;
    case flanger::kWetVolume.index:
      FWetVolume = x;
      FWetMix = flanger::WetMix(x);
      break;
    case flanger::kFeedBack.index:
      FFeedBack = x;
      FFeedBackGain = flanger::FeedBackGain(x);
      break;
    case flanger::kSync.index:
      // The raw value serves here because clamping cannot move it across the threshold: exactly
      // 0.5 is off, 0.51 and 3 are on, NaN is off.
      FSync = value > 0.5f;
      break;
    case flanger::kBypass.index:
      FBypass = value > 0.5f;
      break;
    // An index without a case changes no field, yet the panel is still refreshed.
    default:
      break;
  }
  PanelRefresh();
}

// Gives back the normalised settings, not the derived quantities. Switches keep only their state,
// so Sync set to 0.7 reads back as 1.
float AFlanger::getParameter(int32_t index) {
  switch (index) {
    case flanger::kMinDelay.index: return FMinDelay;
    case flanger::kRange.index: return FRange;
    case flanger::kRate.index: return FRate;
    case flanger::kStereo.index: return FStereo;
    case flanger::kWetVolume.index: return FWetVolume;
    case flanger::kFeedBack.index: return FFeedBack;
    case flanger::kSync.index: return FSync ? 1.0f : 0.0f;
    case flanger::kBypass.index: return FBypass ? 1.0f : 0.0f;
    default: return 0.0f;
  }
}
