// AFlanger, the effect object of the stereo flanger: two delay rings swept by a cosine LFO,
// with feedback, a dry/wet mix, a phase offset between the channels and tempo sync. Its editor
// (FlangerEditor.h) is attached by the VST 2 entry, so the signal path builds without a panel.
#pragma once

#include <cstdint>
#include <memory>

#include "AudioEffectX.h"
#include "EffectFrame.h"
#include "FlangerSweep.h"
#include "LfoPhase.h"
#include "Relaxed.h"

constexpr int32_t kJet = FourCharCode('k', 'J', 'e', 't');

class AFlanger : public PresetEffect<AudioEffectX, 10> {
 public:
  static constexpr int32_t kNumParams = 10;
  static constexpr int32_t kRingLength = flanger::kRingLength;
  static constexpr int32_t kRingMask = flanger::kRingMask;

  explicit AFlanger(audioMasterCallback audioMaster);
  ~AFlanger() override;

  void setParameter(int32_t index, float value) override;
  float getParameter(int32_t index) override;
  void process(float** inputs, float** outputs, int32_t sampleFrames) override;
  void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) override;
  float getVu() override { return TakePeak(FVuPeak); }

  // Published to the meter and the host's level request.
  Relaxed<float> FVuPeak{0.0f};

  // Derived quantities the signal path reads (written by setParameter only).
  Relaxed<float> FFeedBackGain{0.0f};
  Relaxed<float> FLfoRate{0.0f};
  Relaxed<float> FRange{0.0f};
  Relaxed<float> FDepth{0.0f};
  Relaxed<float> FDelaySamples{0.0f};
  Relaxed<float> FStereoOffset{0.0f};
  Relaxed<float> FWetMix{0.0f};
  Relaxed<bool> FBypass{false};
  Relaxed<bool> FSync{false};

  // The normalised values last set, reported back to the host and the panel.
  Relaxed<float> FMinDelay{0.0f};
  Relaxed<float> FRate{0.0f};
  Relaxed<float> FStereo{0.0f};
  Relaxed<float> FWetVolume{0.0f};
  Relaxed<float> FFeedBack{0.0f};

  // Signal-path state, kept between calls (audio thread only).
  double Phase() const { return FPhase; }
  // Tests start the LFO deep into a long run; hosts reach the phase only by processing.
  void SeedPhase(double phase) { FPhase = phase; }
  int32_t WritePos() const { return FWritePos; }
  const float* RingL() const { return FBufL.get(); }
  const float* RingR() const { return FBufR.get(); }

 private:
  template <class Output>
  void Run(float** inputs, float** outputs, int32_t sampleFrames);

  std::unique_ptr<float[]> FBufL;
  std::unique_ptr<float[]> FBufR;
  int32_t FWritePos = 0;
  double FPhase = 0.0;  // radians, within one cycle after every call
  lfo::StepMemo FFreeStep;
};

// Gives the effect its VST 2 editor; defined with the editor (FlangerEditor.cpp), so only programs
// that link the panel call it.
void AttachVstEditor(AFlanger& effect);
