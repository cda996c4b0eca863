// The processing call itself, replacing or accumulating.
#include "BlockProcessor.h"

#include <algorithm>
#include <cmath>

namespace fxhost {
namespace {

constexpr int32_t kMinPins = 2;

}  // namespace

BlockProcessor::BlockProcessor(AEffect* effect, int32_t maxFrames, bool replacing)
    : effect_(effect),
      replacing_(replacing),
      inBuffers_(static_cast<size_t>(std::max(effect->numInputs, kMinPins)), std::vector<float>(static_cast<size_t>(maxFrames))),
      outBuffers_(static_cast<size_t>(std::max(effect->numOutputs, kMinPins)), std::vector<float>(static_cast<size_t>(maxFrames))) {
  for (auto& b : inBuffers_) inputs_.push_back(b.data());
  for (auto& b : outBuffers_) outputs_.push_back(b.data());
}

void BlockProcessor::Process(int32_t frames) {
  if (replacing_) {
    effect_->processReplacing(effect_, inputs_.data(), outputs_.data(), frames);
  } else {
    // The accumulating call adds to what the buffers hold.
    for (float* pin : outputs_) std::fill_n(pin, frames, 0.0f);
    effect_->process(effect_, inputs_.data(), outputs_.data(), frames);
  }
  // A NaN is no sample value: written to an integer format it becomes a full-scale click, and
  // in a float file or the next plug-in of a chain it poisons whatever comes after.
  for (float* pin : outputs_)
    for (int32_t i = 0; i < frames; ++i)
      if (std::isnan(pin[i])) pin[i] = 0.0f;
}

}  // namespace fxhost
