// How the file's channels meet the plug-in's pins: a mono or stereo file into an effect with
// one or two inputs, and one or two outputs into the output file.
#pragma once

#include <string>

#include "VstInterface.h"

namespace fxhost {

constexpr int kMaxFileChannels = 2;
constexpr int kMaxPins = 2;

struct ChannelLayout {
  int fileChannels;    // 1 or 2
  int pluginInputs;    // pins handed to the plug-in: 1 or 2
  int pluginOutputs;   // 1 or 2, and the output file's channel count
};

// Throws a channel Failure for combinations fxhost cannot render.
void CheckFileChannels(const std::string& path, int channels);
ChannelLayout PlanChannels(const AEffect& effect, const std::string& inputPath, int fileChannels);

}  // namespace fxhost
