// AGate's construction, declarations and parameters.
#include "uGate.h"

#include "GateMappings.h"
#include "GateParameters.h"
#include "HostValue.h"

AGate::AGate(audioMasterCallback audioMaster) : EffectFrame<AudioEffect>(audioMaster, 1, kNumParams) {
  // Defaults go through setParameter so that the normalised value and the quantity derived from it
  // are both set: a gain of 0.666 also stores about -0.04 dB. Bypass needs no call, as its field
  // already starts false.
  setParameter(gate::kGain.index, gate::kGain.defaultValue);
  setParameter(gate::kThreshold.index, gate::kThreshold.defaultValue);
  setParameter(gate::kAttack.index, gate::kAttack.defaultValue);
  setParameter(gate::kRelease.index, gate::kRelease.defaultValue);
  setParameter(gate::kHold.index, gate::kHold.defaultValue);
  FEnvelope = 1.0f;  // the gate starts open
  setProgram(0);
  setNumInputs(2);
  setNumOutputs(2);
  hasVu();
  canProcessReplacing();
  canMono();
  setUniqueID(kHsh);
  suspend();
  SetDefaultProgramName();
}

AGate::~AGate() = default;

void AGate::setParameter(int32_t index, float value) {
  switch (index) {
    case gate::kBypass.index:
      // Exactly 0.5 counts as off, and so does a value that is not a number.
      FBypass = value > 0.5f;
      break;
    case gate::kGain.index:
      FGain = value;
      // FGain keeps the value as given, for getParameter; only the decibel conversion is filtered.
      // The three times need no filter, because SamplesPlusOne bounds whatever they give.
      FGainDB = gate::GainDB(FiniteOrZero(value));
      break;
    case gate::kHold.index:
      FHold = value;
      FHoldMs = gate::HoldMs(value);
      break;
    case gate::kAttack.index:
      FAttack = value;
      FAttackMs = gate::AttackMs(value);
      break;
    case gate::kRelease.index:
      FRelease = value;
      FReleaseMs = gate::ReleaseMs(value);
      break;
    case gate::kThreshold.index:
      FThreshold = value;
      FThresholdDB = gate::ThresholdDB(FiniteOrZero(value));
      break;
    default:
      break;
  }
  // Reached for an unknown index too, although nothing was stored.
  PanelRefresh();
}

float AGate::getParameter(int32_t index) {
  switch (index) {
    // Bypass is kept as a bool, so a value set as 0.7 reads back as 1.
    case gate::kBypass.index: return FBypass ? 1.0f : 0.0f;
    case gate::kGain.index: return FGain;
    case gate::kHold.index: return FHold;
    case gate::kAttack.index: return FAttack;
    case gate::kRelease.index: return FRelease;
    case gate::kThreshold.index: return FThreshold;
    default: return 0.0f;
  }
}
