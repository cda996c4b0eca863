// Moving samples between file frames and the effect's pins, and the processing call itself.
#include "BlockProcessor.h"

#include <algorithm>
#include <cmath>

namespace fxhost {

BlockProcessor::BlockProcessor(AEffect* effect, ChannelLayout layout, int32_t maxFrames, bool replacing)
    : effect_(effect),
      layout_(layout),
      replacing_(replacing),
      inBuffers_(kMaxPins, std::vector<float>(static_cast<size_t>(maxFrames))),
      outBuffers_(kMaxPins, std::vector<float>(static_cast<size_t>(maxFrames))) {
  // Every pin gets a valid buffer, whether or not the effect declares it.
  for (int c = 0; c < kMaxPins; ++c) {
    inputs_[c] = inBuffers_[c].data();
    outputs_[c] = outBuffers_[c].data();
  }
}

void BlockProcessor::Process(const float* in, int32_t fromFile, int32_t frames, float* out) {
  const int fileChannels = layout_.fileChannels;
  for (int c = 0; c < fileChannels; ++c) {
    float* pin = inputs_[c];
    for (int32_t i = 0; i < fromFile; ++i) pin[i] = in[i * fileChannels + c];
    std::fill(pin + fromFile, pin + frames, 0.0f);
  }
  // A stereo effect fed a mono file is told its second input is unconnected; should it read
  // that input all the same, it finds the mono signal there rather than stale samples.
  for (int c = fileChannels; c < layout_.pluginInputs; ++c) std::copy_n(inputs_[0], frames, inputs_[c]);

  if (replacing_) {
    effect_->processReplacing(effect_, inputs_, outputs_, frames);
  } else {
    // The accumulating call adds to what the buffers hold.
    for (float* pin : outputs_) std::fill_n(pin, frames, 0.0f);
    effect_->process(effect_, inputs_, outputs_, frames);
  }

  const int outChannels = layout_.pluginOutputs;
  for (int c = 0; c < outChannels; ++c) {
    const float* pin = outputs_[c];
    for (int32_t i = 0; i < frames; ++i) {
      // A NaN is no sample value: written to an integer format it becomes a full-scale click,
      // and in a float file it poisons whatever processes the file next.
      out[i * outChannels + c] = std::isnan(pin[i]) ? 0.0f : pin[i];
    }
  }
}

}  // namespace fxhost
