// One block of a render: file frames spread onto the effect's input pins, the effect's
// processing call, and its output pins gathered into file frames.
#pragma once

#include <cstdint>
#include <vector>

#include "ChannelLayout.h"
#include "VstInterface.h"

namespace fxhost {

class BlockProcessor {
 public:
  // Buffers for blocks of up to maxFrames; `replacing` picks processReplacing over process.
  BlockProcessor(AEffect* effect, ChannelLayout layout, int32_t maxFrames, bool replacing);

  // `in` holds fromFile interleaved file frames; the rest of the block up to `frames` is
  // silence (the tail). Writes `frames` interleaved output frames to `out`.
  void Process(const float* in, int32_t fromFile, int32_t frames, float* out);

 private:
  AEffect* effect_;
  ChannelLayout layout_;
  bool replacing_;
  std::vector<std::vector<float>> inBuffers_, outBuffers_;
  float* inputs_[kMaxPins];
  float* outputs_[kMaxPins];
};

}  // namespace fxhost
