// Building, starting and running the chain of stages.
#include "EffectChain.h"

#include <utility>

#include "StopSignals.h"

namespace fxhost {
namespace {

// Passes audio through a series of EffectStage objects, using two sets of buffers in turn. The
// constructor loads the stages in order, planning each from the channel count the one before it
// leaves; Start then readies them and adds up their delays before blocks go through Process. The
// caller owns the CrashGuard, which is told the plug-in's path before it is loaded or started.
std::string Plural(int64_t n, const char* noun) { return std::to_string(n) + " " + noun + (n == 1 ? "" : "s"); }

void NoteWiring(const Notes& notes, const EffectStage& stage) {
  const ChannelLayout& l = stage.layout();
  const std::string name = "plug-in '" + stage.path() + "'";
  if (l.instances > 1) notes.Note(name + " is mono: each channel runs through an instance of its own, with the same settings");
  if (l.sidechainInputs > 0 && !stage.hasSidechainFile())
    notes.Note(name + " has " + Plural(l.sidechainInputs, "sidechain input") + "; they get silence (--sidechain FILE feeds them)");
  if (l.pluginOutputs > l.mainOutputs)
    notes.Note(name + " has " + Plural(l.pluginOutputs, "output") + "; the first " + std::to_string(l.mainOutputs) + " are written");
}

}  // namespace

EffectChain::EffectChain(const std::vector<PluginChoice>& plugins, const std::string& source, int channels,
                         HostContext& context, CrashGuard& guard)
    : guard_(guard), outChannels_(channels) {
  std::string from = source;
  for (const PluginChoice& choice : plugins) {
    guard_.SetPlugin(choice.path);
    stages_.push_back(std::make_unique<EffectStage>(choice, from, outChannels_, context));
    guard_.Rearm();
    InstallStopHandlers();
    // This is both the running count and the final one: a mono plug-in given stereo leaves 2 * 1 =
    // 2 channels for the next stage.
    outChannels_ = stages_.back()->layout().outChannels();
    from = "the output of plug-in '" + choice.path + "'";
  }
}

int64_t EffectChain::Start(int sampleRate, int32_t blockSize, bool acceptTruncated, bool keepLatency, const Notes& notes) {
  int64_t latency = 0;
  for (const auto& stage : stages_) {
    guard_.SetPlugin(stage->path());
    stage->Start(static_cast<float>(sampleRate), blockSize);
    // `latency` still holds only the delays of earlier stages, so the addition must stay below:
    // with delays of 64 and 32 frames, the sidechains get 0 and 64.
    stage->OpenSidechain(sampleRate, acceptTruncated, keepLatency ? 0 : latency);
    latency += stage->latency(sampleRate);
    NoteWiring(notes, *stage);
  }
  if (latency > 0)
    notes.Note(keepLatency ? "keeping the plug-ins' declared delay of " + Plural(latency, "frame")
                           : "removing the plug-ins' declared delay of " + Plural(latency, "frame") +
                                 " so output and input line up (--keep-latency keeps it)");
  return latency;
}

float* const* EffectChain::Process(float* const* in, float* const* out, int32_t frames) {
  for (const auto& stage : stages_) {
    // The crash message names the plug-in; with one there is nothing to change per block.
    if (stages_.size() > 1) guard_.SetPlugin(stage->path());
    stage->Process(in, frames, out);
    // Only the local pointers swap, making this output the next input. One stage leaves the result
    // in the caller's `out`, two leave it in the caller's `in`, overwriting the input, so callers
    // must read from the returned pointer.
    std::swap(in, out);
  }
  return in;
}

void EffectChain::Stop() {
  for (const auto& stage : stages_) stage->Stop();
}

}  // namespace fxhost
