// Which host buffers a processing call reads and writes: a right input that is not connected
// is read from the left input, and a right output that may be skipped is null when absent.
#pragma once

#include <cstdint>

#include "AudioEffect.h"

struct StereoPorts {
  const float* inL;
  const float* inR;
  float* outL;
  float* outR;  // null when the right output is skipped
};

enum class RightOutput { AlwaysWritten, OnlyIfConnected };

// The host is asked about the connections once per call, also for a call without frames; such
// a call reads nothing of the arrays, which a host may leave null then, and gets no buffers.
inline StereoPorts RouteChannels(AudioEffect& effect, float** inputs, float** outputs, int32_t sampleFrames,
                                 RightOutput rule) {
  const bool rightIn = effect.isInputConnected(1);
  const bool rightOut = rule == RightOutput::AlwaysWritten || effect.isOutputConnected(1);
  StereoPorts ports{};
  if (sampleFrames <= 0) return ports;
  ports.inL = inputs[0];
  ports.inR = rightIn ? inputs[1] : inputs[0];
  ports.outL = outputs[0];
  ports.outR = rightOut ? outputs[1] : nullptr;
  return ports;
}

// The two processing calls differ only in how an output sample is stored.
struct ReplaceOutput {
  static void Store(float& out, float value) { out = value; }
};
struct AccumulateOutput {
  static void Store(float& out, float value) { out += value; }
};
