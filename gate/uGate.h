// AGate, the effect object of the noise gate: a peak detector on the louder channel, a
// threshold, a linear envelope with attack, hold and release, and an output gain. Its editor
// (GateEditor.h) is attached by the VST 2 entry, so the signal path builds without a panel.
#pragma once

#include <cstdint>

#include "AudioEffect.h"
#include "CallValuesCache.h"
#include "EffectFrame.h"
#include "GateBlockValues.h"
#include "Relaxed.h"

constexpr int32_t kHsh = FourCharCode('k', 'H', 's', 'h');

class AGate : public EffectFrame<AudioEffect> {
 public:
  static constexpr int32_t kNumParams = 8;
  // The editor is asked to update its meter and lamp once every this many processed samples.
  static constexpr int32_t kPostPeriod = 2049;

  explicit AGate(audioMasterCallback audioMaster);
  ~AGate() override;

  void setParameter(int32_t index, float value) override;
  float getParameter(int32_t index) override;
  void process(float** inputs, float** outputs, int32_t sampleFrames) override;
  void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) override;
  float getVu() override { return TakePeak(FVuPeak); }

  // Published to the meter and the host's level request: the decaying peak of the left output.
  Relaxed<float> FVuPeak{0.0f};

  // Signal-path state, kept between calls (audio thread only).
  float Envelope() const { return FEnvelope; }
  int32_t PostCount() const { return FPostCount; }
  bool Closing() const { return FClosing; }
  int32_t HoldCount() const { return FHoldCount; }

  // Parameter 2, and the quantities the signal path reads (written by setParameter only).
  Relaxed<bool> FBypass{false};
  Relaxed<float> FHoldMs{0.0f};
  Relaxed<float> FGainDB{0.0f};
  Relaxed<float> FThreshold{0.0f};
  Relaxed<float> FThresholdDB{0.0f};
  Relaxed<float> FAttackMs{0.0f};
  Relaxed<float> FReleaseMs{0.0f};

  // The gate's opening in thirds, 0 shut to 3 open, for the panel's lamp.
  Relaxed<int32_t> FGateState{0};

  // The normalised values last set, reported back to the host and the panel.
  Relaxed<float> FGain{0.0f};
  Relaxed<float> FHold{0.0f};
  Relaxed<float> FAttack{0.0f};
  Relaxed<float> FRelease{0.0f};

 private:
  template <class Output>
  void Run(float** inputs, float** outputs, int32_t sampleFrames);

  float FEnvelope = 0.0f;
  int32_t FPostCount = 0;
  bool FClosing = false;
  int32_t FHoldCount = 0;
  CallValuesCache<gate::BlockInputs, gate::BlockValues> FBlockValues;
};

// Gives the effect its VST 2 editor; defined with the editor (GateEditor.cpp), so only programs
// that link the panel call it.
void AttachVstEditor(AGate& effect);
