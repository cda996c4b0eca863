// One plug-in of a render's chain: its instances (two for a mono plug-in given stereo, each
// with the same program and parameters), how the arriving channels and an optional sidechain
// file meet its pins, and its declared delay.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AudioInput.h"
#include "BlockProcessor.h"
#include "ChannelLayout.h"
#include "CommandLine.h"
#include "HostCallback.h"
#include "LoadedEffect.h"

namespace fxhost {

class EffectStage {
 public:
  // Loads the instances and plans the channels; `source` names what arrives, for messages.
  // The context must be current (HostContextScope); the stage lists its pins in it.
  EffectStage(const PluginChoice& choice, const std::string& source, int streamChannels, HostContext& context);
  ~EffectStage();
  EffectStage(const EffectStage&) = delete;
  EffectStage& operator=(const EffectStage&) = delete;

  const ChannelLayout& layout() const { return layout_; }
  const std::string& path() const { return choice_.path; }
  bool hasSidechainFile() const { return sidechain_ != nullptr; }
  const AudioInput* sidechainFile() const { return sidechain_.get(); }

  // Opens the sidechain file (after Start); throws an input or channel Failure when it does not fit.
  void OpenSidechain(int sampleRate, bool acceptTruncated, int64_t delayFrames);
  // Rate, block size, program and parameters, then effMainsChanged 1.
  void Start(float sampleRate, int32_t blockSize);
  // The declared initial delay in frames, read once running (plug-ins may set it on resume);
  // an impossible value counts as none.
  int32_t latency(int sampleRate) const;

  // `in` holds streamChannels planar buffers of `frames`; writes outChannels() buffers to `out`.
  void Process(const float* const* in, int32_t frames, float* const* out);
  void Stop();

 private:
  // Loads one more instance; throws a plug-in Failure when the plug-in hands out an effect
  // that is in use already.
  void AddInstance(const HostContext& context);
  void FillSidechain(BlockProcessor& processor, int32_t frames);

  PluginChoice choice_;
  ChannelLayout layout_{};
  std::vector<std::unique_ptr<LoadedEffect>> instances_;
  std::vector<std::unique_ptr<BlockProcessor>> processors_;
  std::unique_ptr<AudioInput> sidechain_;
  int64_t sidechainDelay_ = 0;  // frames of silence before the file, to meet a delayed stream
  std::vector<float> sidechainFrames_;
  int32_t blockSize_ = 0;
};

}  // namespace fxhost
