// Loading, wiring and running one plug-in of the chain.
#include "EffectStage.h"

#include <algorithm>
#include <cstring>

#include "Failure.h"
#include "ParameterSettings.h"

namespace fxhost {
namespace {

// A declared delay longer than this is a damaged field, not a delay.
constexpr int kMaxLatencySeconds = 60;

}  // namespace

EffectStage::EffectStage(const PluginChoice& choice, const std::string& source, int streamChannels, HostContext& context)
    : choice_(choice) {
  AddInstance(context);
  layout_ = PlanChannels(*instances_[0]->effect(), source, streamChannels);
  // Checked on the first instance, before a second exists or anything is written.
  ResolveParameterSettings(*instances_[0], choice.params);
  CheckProgram(*instances_[0]->effect(), choice.program);
  while (static_cast<int>(instances_.size()) < layout_.instances) AddInstance(context);
  if (layout_.sidechainInputs == 0 && !choice.sidechain.empty())
    throw Failure(ExitStatus::Usage, "plug-in '" + choice.path + "' has no sidechain inputs for --sidechain '" +
                                         choice.sidechain + "'");
  const int32_t inputs = std::min(layout_.streamChannels, layout_.mainInputs) +
                         (choice.sidechain.empty() ? 0 : layout_.sidechainInputs);
  for (const auto& instance : instances_) {
    const AEffect* e = instance->effect();
    // Pins are reported connected up to a count, so an unconnected second main pin below a
    // connected sidechain cannot be said: such a plug-in is told all are connected and hears
    // the mono copy on its second main pin.
    const int32_t reported = layout_.streamChannels < layout_.mainInputs && !choice.sidechain.empty() ? e->numInputs : inputs;
    context.effectPins.push_back(PinCounts{e, layout_.instances > 1 ? 1 : reported, layout_.mainOutputs});
  }
}

EffectStage::~EffectStage() = default;

void EffectStage::AddInstance(const HostContext& context) {
  auto instance = std::make_unique<LoadedEffect>(choice_.path);
  const AEffect* e = instance->effect();
  bool taken = false;
  for (const PinCounts& p : context.effectPins) taken = taken || p.effect == e;
  for (const auto& mine : instances_) taken = taken || mine->effect() == e;
  if (taken) {
    instance->Disown();
    throw Failure(ExitStatus::Plugin, "plug-in '" + choice_.path +
                                          "' gave the same effect for a second instance, so it cannot run twice at once " +
                                          "(as a mono plug-in on a stereo file or twice in a chain)");
  }
  instances_.push_back(std::move(instance));
}

void EffectStage::OpenSidechain(int sampleRate, bool acceptTruncated, int64_t delayFrames) {
  if (choice_.sidechain.empty()) return;
  sidechain_ = std::make_unique<AudioInput>(choice_.sidechain, acceptTruncated);
  CheckFileChannels(sidechain_->name(), sidechain_->channels());
  if (sidechain_->sampleRate() != sampleRate)
    throw Failure(ExitStatus::Input, "sidechain " + sidechain_->name() + " runs at " +
                                         std::to_string(sidechain_->sampleRate()) + " Hz but the input at " +
                                         std::to_string(sampleRate) + " Hz");
  sidechainDelay_ = delayFrames;
  sidechainFrames_.assign(static_cast<size_t>(blockSize_) * static_cast<size_t>(sidechain_->channels()), 0.0f);
}

void EffectStage::Start(float sampleRate, int32_t blockSize) {
  blockSize_ = blockSize;
  for (const auto& instance : instances_) {
    instance->Dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
    instance->Dispatch(effSetBlockSize, 0, blockSize);
    ApplySettings(*instance, choice_.program, ResolveParameterSettings(*instance, choice_.params));
    instance->Resume();
    processors_.push_back(std::make_unique<BlockProcessor>(instance->effect(), blockSize, instance->CanReplace()));
  }
}

int32_t EffectStage::latency(int sampleRate) const {
  const int32_t delay = instances_[0]->effect()->initialDelay;
  return delay > 0 && delay <= kMaxLatencySeconds * sampleRate ? delay : 0;
}

void EffectStage::FillSidechain(BlockProcessor& processor, int32_t frames) {
  const int first = layout_.mainInputs, pins = layout_.sidechainInputs;
  for (int p = 0; p < pins; ++p) std::fill_n(processor.input(first + p), frames, 0.0f);
  if (!sidechain_) return;
  // Silence while the stream is still delayed by the plug-ins before this one, then the file.
  const int32_t silent = static_cast<int32_t>(std::min<int64_t>(sidechainDelay_, frames));
  sidechainDelay_ -= silent;
  const int channels = sidechain_->channels();
  int32_t got = 0;
  while (silent + got < frames) {
    const int64_t n = sidechain_->Read(sidechainFrames_.data() + static_cast<size_t>(got) * channels, frames - silent - got);
    if (n == 0) break;
    got += static_cast<int32_t>(n);
  }
  for (int32_t i = 0; i < got; ++i) {
    const float* frame = &sidechainFrames_[static_cast<size_t>(i) * channels];
    for (int p = 0; p < pins; ++p) {
      // A mono file feeds every sidechain pin; a stereo one into a single pin is mixed down.
      const float value = channels == pins ? frame[p] : channels == 1 ? frame[0] : 0.5f * (frame[0] + frame[1]);
      processor.input(first + p)[silent + i] = value;
    }
  }
}

void EffectStage::Process(const float* const* in, int32_t frames, float* const* out) {
  const size_t bytes = sizeof(float) * static_cast<size_t>(frames);
  if (layout_.instances > 1) {
    for (int c = 0; c < layout_.instances; ++c) {
      BlockProcessor& p = *processors_[static_cast<size_t>(c)];
      std::memcpy(p.input(0), in[c], bytes);
      p.Process(frames);
      std::memcpy(out[c], p.output(0), bytes);
    }
    return;
  }
  BlockProcessor& p = *processors_[0];
  for (int pin = 0; pin < layout_.mainInputs; ++pin) {
    // A stereo effect fed mono is told its second input is unconnected; should it read that
    // input all the same, it finds the mono signal there rather than stale samples.
    std::memcpy(p.input(pin), in[std::min(pin, layout_.streamChannels - 1)], bytes);
  }
  FillSidechain(p, frames);
  p.Process(frames);
  for (int c = 0; c < layout_.mainOutputs; ++c) std::memcpy(out[c], p.output(c), bytes);
}

void EffectStage::Stop() {
  for (const auto& instance : instances_) instance->Suspend();
}

}  // namespace fxhost
