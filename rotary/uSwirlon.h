// ASwirlon, the effect object of the rotary effect: a short swept delay per channel (vibrato),
// an LFO-driven gain (tremolo), an LFO-swept low-pass and an opposite-phase stereo swing. Its
// editor (SwirlonEditor.h) is attached by the VST 2 entry, so the signal path builds without a
// panel.
#pragma once

#include <cstdint>
#include <memory>

#include "AudioEffect.h"
#include "EffectFrame.h"
#include "LfoPhase.h"
#include "Relaxed.h"
#include "RotaryRun.h"

constexpr int32_t kSwl = FourCharCode('k', 'S', 'w', 'l');

class ASwirlon : public PresetEffect<AudioEffect, 9> {
 public:
  static constexpr int32_t kNumParams = 9;
  static constexpr int32_t kRingLength = 1024;  // samples per delay line
  static constexpr int32_t kRingMask = kRingLength - 1;
  // Cells of each delay line: the ring and, after it, a copy of its first cell.
  static constexpr int32_t kRingCells = kRingLength + 1;

  explicit ASwirlon(audioMasterCallback audioMaster);
  ~ASwirlon() override;

  void setParameter(int32_t index, float value) override;
  float getParameter(int32_t index) override;
  void process(float** inputs, float** outputs, int32_t sampleFrames) override;
  void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) override;
  float getVu() override { return TakePeak(FVuPeak); }

  // Largest absolute input sample of the last block, for the meter and the host's level request.
  Relaxed<float> FVuPeak{0.0f};

  // The normalised values last set, reported back to the host and the panel.
  Relaxed<bool> FBypass{false};
  Relaxed<float> FTremolo{0.0f};
  Relaxed<float> FVibrato{0.0f};
  Relaxed<float> FLowPass{0.0f};
  Relaxed<float> FRate{0.0f};
  Relaxed<float> FStereo{0.0f};
  Relaxed<float> FWetVolume{0.0f};

  // Derived quantities the signal path reads (written by setParameter only).
  Relaxed<float> FVibratoDepth{0.0f};  // samples
  Relaxed<float> FLowPassScale{0.0f};
  Relaxed<float> FLfoRate{0.0f};  // 1/256 Hz
  Relaxed<float> FStereoSpread{0.0f};
  Relaxed<float> FWetMix{0.0f};

  // Signal-path state, kept between calls (audio thread only).
  double Phase() const { return FPhase; }
  // Tests start the LFO deep into a long run; hosts reach the phase only by processing.
  void SeedPhase(double phase) { FPhase = phase; }
  int32_t WritePos() const { return FWritePos; }
  float FilterL() const { return FFilterL; }
  float FilterR() const { return FFilterR; }

 private:
  template <class Output>
  void Run(float** inputs, float** outputs, int32_t sampleFrames);

  float FFilterL = 0.0f;
  float FFilterR = 0.0f;
  std::unique_ptr<float[]> FBufL;
  std::unique_ptr<float[]> FBufR;
  int32_t FWritePos = 0;
  double FPhase = 0.0;  // radians, within one cycle after every call
  lfo::StepMemo FLfoStep;
  rotary::SpreadHalfAngle FSpreadHalf;
};

// Gives the effect its VST 2 editor; defined with the editor (SwirlonEditor.cpp), so only programs
// that link the panel call it.
void AttachVstEditor(ASwirlon& effect);
