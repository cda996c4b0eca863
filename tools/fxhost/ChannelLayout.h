// How a render's channels meet a plug-in's pins: the first two inputs are the main ones and a
// third and fourth the sidechain's; a mono plug-in given stereo runs as one instance per
// channel, as hosts do; the first two outputs are written.
#pragma once

#include <string>

#include "VstInterface.h"

namespace fxhost {

constexpr int kMaxFileChannels = 2;
constexpr int kMaxMainPins = 2;
constexpr int kMaxSidechainPins = 2;
constexpr int kMaxPins = 8;  // outputs past the main pair are given buffers but not written

struct ChannelLayout {
  int streamChannels;  // channels arriving: 1 or 2
  int mainInputs;      // the plug-in's main input pins: 1 or 2
  int sidechainInputs; // its further input pins: 0 to 2
  int pluginOutputs;   // all its output pins
  int mainOutputs;     // the outputs written: 1 or 2
  int instances;       // 2 for a mono plug-in given stereo, else 1
  int outChannels() const { return instances * mainOutputs; }
};

// Throws a channel Failure for files and plug-ins fxhost cannot render.
void CheckFileChannels(const std::string& name, int channels);
// `source` names what arrives (the input file, or the plug-in before this one).
ChannelLayout PlanChannels(const AEffect& effect, const std::string& source, int streamChannels);

// "2 (main)", "4 (2 main, 2 sidechain)": the inputs as info shows them.
std::string DescribeInputs(const AEffect& effect);

}  // namespace fxhost
