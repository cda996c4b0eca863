// One processing call as a host may make it: any block size, in place or not, channel pointers
// at any float alignment, zero frames with null arrays, and input that is silence, noise, or
// full of NaNs, infinities, denormals and extremes. Every buffer is guarded.
#pragma once

#include <cstdint>
#include <string>

#include "FuzzRandom.h"
#include "VstInterface.h"

enum class Signal { Noise, Silence, Loud, NotANumber, Infinity, Denormals, Sprinkled, Extremes, AnyBits };

struct ProcessRequest {
  bool replacing = true;
  bool inPlace = false;
  int32_t frames = 0;
  Signal signal = Signal::Noise;
  // With 0 frames: null arrays, or arrays of null channel pointers.
  bool nullArrays = false;
  bool nullChannels = false;
  // Every output sample must be finite after the call.
  bool requireFinite = false;
};

ProcessRequest RandomProcessRequest(FuzzRandom& rng);
// Makes the call; answers the first fault found, or an empty string.
std::string Process(AEffect* effect, const ProcessRequest& request, FuzzRandom& rng);
// For the call's description.
std::string Describe(const ProcessRequest& request);
