// Channel rules of a render. A stereo effect given a mono stream gets the mono signal on both
// pins and is told that the second input is not connected.
#include "ChannelLayout.h"

#include "Failure.h"

namespace fxhost {
namespace {

// Checks channel counts before any audio flows and turns a plug-in's pin counts into a
// ChannelLayout. PlanChannels splits the inputs into main and sidechain pins, then decides whether
// one instance is enough or each channel needs its own. What cannot be matched ends as a Failure
// with the Channels status. DescribeInputs makes the same split for display but refuses nothing.
Failure Unsupported(const std::string& message) { return Failure(ExitStatus::Channels, message); }

std::string Count(int n, const char* noun) { return std::to_string(n) + " " + noun + (n == 1 ? "" : "s"); }

}  // namespace

void CheckFileChannels(const std::string& name, int channels) {
  if (channels < 1 || channels > kMaxFileChannels)
    throw Unsupported(name + " has " + Count(channels, "channel") + "; fxhost renders mono or stereo files");
}

ChannelLayout PlanChannels(const AEffect& effect, const std::string& source, int streamChannels) {
  const int inputs = effect.numInputs, outputs = effect.numOutputs;
  if (inputs < 1 || inputs > kMaxMainPins + kMaxSidechainPins || outputs < 1 || outputs > kMaxPins)
    throw Unsupported("the plug-in has " + Count(inputs, "input") + " and " + Count(outputs, "output") +
                      "; fxhost feeds 1 or 2 main inputs and up to 2 sidechain inputs, and writes up to " +
                      std::to_string(kMaxPins) + " outputs' first two");
  ChannelLayout layout{};
  layout.streamChannels = streamChannels;
  // The main pair fills first: 1 input gives 1 main and 0 sidechain, 3 give 2 and 1, 4 give 2 and
  // 2.
  layout.mainInputs = inputs < kMaxMainPins ? inputs : kMaxMainPins;
  layout.sidechainInputs = inputs - layout.mainInputs;
  layout.pluginOutputs = outputs;
  layout.mainOutputs = outputs < kMaxMainPins ? outputs : kMaxMainPins;
  layout.instances = 1;
  // A stereo stream meeting a single main input gets here. One input with two outputs is refused
  // because two instances would yield 2 * 2 = 4 channels.
  if (streamChannels > layout.mainInputs) {
    // One instance per channel needs a plug-in whose one input makes one output.
    if (layout.mainInputs != 1 || layout.mainOutputs != 1 || layout.sidechainInputs != 0)
      throw Unsupported(source + " is stereo but the plug-in takes " + Count(layout.mainInputs, "main input") +
                        " and gives " + Count(layout.mainOutputs, "output"));
    layout.instances = streamChannels;
  }
  return layout;
}

std::string DescribeInputs(const AEffect& effect) {
  if (effect.numInputs == 1 && effect.numOutputs == 1) return "1 (mono: a stereo file runs one instance per channel)";
  const int main = effect.numInputs < kMaxMainPins ? effect.numInputs : kMaxMainPins;
  const int sidechain = effect.numInputs - main;
  // Without further pins the split says nothing, so the bare number is enough; 3 inputs go on to
  // read "3 (2 main, 1 sidechain)".
  if (sidechain <= 0) return std::to_string(effect.numInputs);
  return std::to_string(effect.numInputs) + " (" + std::to_string(main) + " main, " + std::to_string(sidechain) +
         " sidechain)";
}

}  // namespace fxhost
