// One effect instance's processing call on buffers of its own: every pin it declares (and at
// least two of each, for plug-ins that read pins they did not declare) gets a valid buffer.
#pragma once

#include <cstdint>
#include <vector>

#include "VstInterface.h"

namespace fxhost {

class BlockProcessor {
 public:
  // Buffers for blocks of up to maxFrames; `replacing` picks processReplacing over process.
  BlockProcessor(AEffect* effect, int32_t maxFrames, bool replacing);

  float* input(int pin) { return inputs_[static_cast<size_t>(pin)]; }
  const float* output(int pin) const { return outputs_[static_cast<size_t>(pin)]; }

  // Runs the call on `frames` frames of the input buffers; NaNs in the outputs become 0.
  void Process(int32_t frames);

 private:
  AEffect* effect_;
  bool replacing_;
  std::vector<std::vector<float>> inBuffers_, outBuffers_;
  std::vector<float*> inputs_, outputs_;
};

}  // namespace fxhost
