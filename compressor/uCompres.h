// ACompressor, the effect object of the compressor: a two-band RMS detector on the sum of both
// channels, threshold and ratio in dB, exponential or linear gain smoothing, make-up gain and a
// 60-sample delay of the audio path. Its editor (CompressorEditor.h) is attached by the VST 2
// entry, so the signal path builds without a panel.
#pragma once

#include <cstdint>
#include <memory>

#include "AudioEffect.h"
#include "ChannelRules.h"
#include "CallValuesCache.h"
#include "EffectFrame.h"
#include "GainSmoother.h"
#include "Relaxed.h"
#include "DetectorRun.h"

constexpr int32_t kSqz = FourCharCode('k', 'S', 'q', 'z');

class ACompressor : public EffectFrame<AudioEffect> {
 public:
  static constexpr int32_t kNumParams = 10;

  explicit ACompressor(audioMasterCallback audioMaster);
  ~ACompressor() override;

  void setParameter(int32_t index, float value) override;
  float getParameter(int32_t index) override;
  void process(float** inputs, float** outputs, int32_t sampleFrames) override;
  // The same processing as process, writing the output instead of adding it.
  void processReplacing(float** inputs, float** outputs, int32_t sampleFrames) override;
  // The held output peak; reading it neither clears nor decays it.
  float getVu() override { return FOutPeak; }

  // Meter values published for the editor: held peaks of the detector level and of the
  // output, and the gain latched at each meter update.
  Relaxed<float> FInPeak{0.0f};
  Relaxed<float> FOutPeak{0.0f};
  Relaxed<float> FMeterGain{0.0f};

  // The normalised values last set, reported back to the host and the panel.
  Relaxed<bool> FBypass{false};
  Relaxed<float> FGain{0.0f};
  Relaxed<float> FThreshold{0.0f};
  Relaxed<float> FRatio{0.0f};
  Relaxed<float> FAttack{0.0f};
  Relaxed<float> FRelease{0.0f};
  Relaxed<float> FMode{0.0f};

  // Derived quantities the signal path reads (written by setParameter only).
  Relaxed<float> FGainDB{0.0f};
  Relaxed<float> FThresholdDB{0.0f};
  Relaxed<float> FRatioFactor{1.0f};
  Relaxed<float> FAttackMs{0.0f};
  Relaxed<float> FReleaseMs{0.0f};
  Relaxed<bool> FLinear{false};

  // Signal-path state, kept between calls (audio thread only).
  float SmoothGain() const { return static_cast<float>(FSmoothGain); }
  uint32_t WritePos() const { return FWritePos; }
  int32_t PostCount() const { return FPostCount; }
  const compressor::TwoBandDetector<double>& Detector() const { return FDetector; }

 private:
  struct Chunk;
  template <class Output>
  void Run(float** inputs, float** outputs, int32_t sampleFrames);
  template <class Smoother>
  const compressor::CallValues& CallValuesFor();
  template <class Output, class Smoother>
  void Process(const StereoPorts& io, int32_t sampleFrames);
  template <class Output, class Smoother, bool kShort, class Vector>
  void Path(const StereoPorts& io, int32_t sampleFrames);
  template <class Output, class Smoother, bool kShort>
  void PathBaseline(const StereoPorts& io, int32_t sampleFrames);
  template <class Output, class Smoother, bool kShort>
  void PathAvx(const StereoPorts& io, int32_t sampleFrames);
  template <class Output, class Smoother, bool kShort>
  void PathAvx2(const StereoPorts& io, int32_t sampleFrames);
  template <class Output, class Smoother>
  void CompressShort(const StereoPorts& io, int32_t sampleFrames);
  template <class Output, class Smoother, class Vector>
  void Compress(const StereoPorts& io, int32_t sampleFrames);
  void PublishMeters(double gain, float& inPeak, float& outPeak);
  void PlanChunk(Chunk& chunk, int32_t start, int32_t sampleFrames);
  compressor::DetectorRun BeginDetector(const Chunk& chunk, const StereoPorts& io);
  template <class Vector>
  void FinishDetector(compressor::DetectorRun& run, Chunk& chunk, float thresholdDB, float perDB);
  template <class Output>
  void Bypass(const float* inL, const float* inR, float* outL, float* outR, int32_t sampleFrames);
  // Writes n input frames into the delay lines at position pos and points at the frames 60
  // behind them, which for frames past the 60th of the run are the run's own; n at most what
  // DelayRunLength allows.
  struct DelayedFrames {
    const float* left;
    const float* right;
  };
  DelayedFrames DelayRun(uint32_t pos, const float* inL, const float* inR, int32_t n);
  int32_t DelayRunLength(uint32_t pos, int32_t n) const;

  compressor::TwoBandDetector<double> FDetector;  // FMonoBuf, FHighSqBuf, FLowSqBuf and their sums
  std::unique_ptr<float[]> FDelayL;
  std::unique_ptr<float[]> FDelayR;
  uint32_t FWritePos = 0;  // samples written; the ring index is this modulo 2048
  // Samples written to the delay lines, which run on while bypassed so that the output keeps
  // the declared delay; their ring index is this modulo 2048.
  uint32_t FDelayPos = 0;
  double FSmoothGain = 1.0;  // the applied gain, kept finer than a single between samples
  int32_t FPostCount = 0;  // samples since the last meter update
  CallValuesCache<compressor::CallInputs, compressor::CallValues> FCallValues;
};

// Gives the effect its VST 2 editor; defined with the editor (CompressorEditor.cpp), so only programs
// that link the panel call it.
void AttachVstEditor(ACompressor& effect);
