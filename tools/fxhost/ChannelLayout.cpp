// Channel rules of a render. A stereo effect given a mono file gets the mono signal on both
// pins and is told that the second input is not connected.
#include "ChannelLayout.h"

#include "Failure.h"

namespace fxhost {
namespace {

Failure Unsupported(const std::string& message) { return Failure(ExitStatus::Channels, message); }

std::string Count(int n, const char* noun) { return std::to_string(n) + " " + noun + (n == 1 ? "" : "s"); }

}  // namespace

void CheckFileChannels(const std::string& path, int channels) {
  if (channels < 1 || channels > kMaxFileChannels)
    throw Unsupported("'" + path + "' has " + Count(channels, "channel") + "; fxhost renders mono or stereo files");
}

ChannelLayout PlanChannels(const AEffect& effect, const std::string& inputPath, int fileChannels) {
  if (effect.numInputs < 1 || effect.numInputs > kMaxPins || effect.numOutputs < 1 || effect.numOutputs > kMaxPins)
    throw Unsupported("the plug-in has " + Count(effect.numInputs, "input") + " and " +
                      Count(effect.numOutputs, "output") + "; fxhost renders effects with one or two of each");
  if (fileChannels > effect.numInputs)
    throw Unsupported("'" + inputPath + "' is stereo but the plug-in takes " + Count(effect.numInputs, "input"));
  return ChannelLayout{fileChannels, effect.numInputs, effect.numOutputs};
}

}  // namespace fxhost
