// AGate's construction, declarations and parameters.
#include "uGate.h"

#include "GateMappings.h"

AGate::AGate(audioMasterCallback audioMaster) : EffectFrame<AudioEffect>(audioMaster, 1, kNumParams) {
  setParameter(3, 0.666f);
  setParameter(7, 0.65f);
  setParameter(5, 0.075f);
  setParameter(6, 0.2f);
  setParameter(4, 0.005f);
  FEnvelope = 1.0f;  // the gate starts open
  SetBridge(new AGateEditor(this));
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
    case 2:
      FBypass = value > 0.5f;
      break;
    case 3:
      FGain = value;
      FGainDB = gate::GainDB(value);
      break;
    case 4:
      FHold = value;
      FHoldMs = gate::HoldMs(value);
      break;
    case 5:
      FAttack = value;
      FAttackMs = gate::AttackMs(value);
      break;
    case 6:
      FRelease = value;
      FReleaseMs = gate::ReleaseMs(value);
      break;
    case 7:
      FThreshold = value;
      FThresholdDB = gate::ThresholdDB(value);
      break;
    default:
      break;
  }
  PanelRefresh();
}

float AGate::getParameter(int32_t index) {
  switch (index) {
    case 2: return FBypass ? 1.0f : 0.0f;
    case 3: return FGain;
    case 4: return FHold;
    case 5: return FAttack;
    case 6: return FRelease;
    case 7: return FThreshold;
    default: return 0.0f;
  }
}
