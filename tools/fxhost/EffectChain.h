// The plug-ins of a render in series: each stage's output is the next one's input, and their
// declared delays add up to the chain's.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "CrashGuard.h"
#include "EffectStage.h"
#include "HostCallback.h"
#include "Notes.h"

namespace fxhost {

class EffectChain {
 public:
  // Loads every plug-in in order; `source` names the input for messages. Handlers that a
  // plug-in replaced while it loaded are put back after each.
  EffectChain(const std::vector<PluginChoice>& plugins, const std::string& source, int channels, HostContext& context,
              CrashGuard& guard);

  int outChannels() const { return outChannels_; }
  const std::vector<std::unique_ptr<EffectStage>>& stages() const { return stages_; }

  // Starts every stage and opens its sidechain file, delayed to meet the stream as the stages
  // before it delay it (unless the delay is kept); notes the wiring. Returns the total delay.
  int64_t Start(int sampleRate, int32_t blockSize, bool acceptTruncated, bool keepLatency, const Notes& notes);

  // `in` and `out` are planar buffers of two channels; the result ends in `in`'s buffers or
  // `out`'s, returned.
  float* const* Process(float* const* in, float* const* out, int32_t frames);
  void Stop();

 private:
  CrashGuard& guard_;
  std::vector<std::unique_ptr<EffectStage>> stages_;
  int outChannels_;
};

}  // namespace fxhost
