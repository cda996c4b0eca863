// One render of a fixed stereo signal through an effect, played the way a host plays it: two
// instances, one through processReplacing and one through the accumulating process, in blocks
// of changing sizes, a song position for the flanger's sync, and every parameter moved once
// halfway through. The Windows host and the Linux reference program both run it, so the two
// builds of a plug-in can be compared sample for sample.
// Only integer and single-precision arithmetic, no library maths: the signal itself is the
// same bits wherever it is computed.
#pragma once

#include <cstdint>
#include <vector>

#include "VstInterface.h"

namespace smoke {

constexpr float kSampleRate = 44100.0f;
constexpr int32_t kFrames = 2 * 44100;
constexpr int32_t kLongestBlock = 4096;
constexpr double kTempo = 132.0;

// The song position the host reports for the block being processed.
inline VstTimeInfo& SongTime() {
  static VstTimeInfo time{};
  return time;
}

inline void MoveSongTo(int32_t frame) {
  VstTimeInfo& t = SongTime();
  t.samplePos = frame;
  t.sampleRate = kSampleRate;
  t.ppqPos = frame / static_cast<double>(kSampleRate) * (kTempo / 60.0);
  t.tempo = kTempo;
  t.timeSigNumerator = 7;
  t.timeSigDenominator = 8;
  t.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | kVstTimeSigValid;
}

// What both hosts answer to the requests that reach the signal path; 0 for the rest.
inline intptr_t AnswerSignalRequest(int32_t opcode) {
  switch (opcode) {
    case audioMasterVersion: return 2400;
    case audioMasterGetTime: return reinterpret_cast<intptr_t>(&SongTime());
    case audioMasterGetSampleRate: return static_cast<intptr_t>(kSampleRate);
    case audioMasterGetBlockSize: return kLongestBlock;
    default: return 0;  // pins connected, nothing else known
  }
}

// Decaying bursts of noise with silence between them, so the gate opens and closes and the
// compressor rises and falls; the right channel adds a square tone of its own.
inline std::vector<float> InputChannel(int channel) {
  std::vector<float> samples(kFrames);
  uint32_t noise = channel == 0 ? 0x1234567u : 0x89abcdefu;
  constexpr int32_t kBurst = 17640;   // 0.4 s
  constexpr int32_t kSounding = 13230;  // of which 0.3 s sound
  float envelope = 0.0f;
  for (int32_t i = 0; i < kFrames; ++i) {
    const int32_t inBurst = i % kBurst;
    if (inBurst == 0) envelope = (i / kBurst) % 2 == 0 ? 0.9f : 1.6f;  // every other one clips
    noise = noise * 1664525u + 1013904223u;
    const float white = static_cast<float>(static_cast<int32_t>(noise) >> 8) * (1.0f / 8388608.0f);
    float x = inBurst < kSounding ? white * envelope : 0.0f;
    if (channel == 1 && inBurst < kSounding) x = 0.5f * x + ((i / 100) % 2 == 0 ? 0.2f : -0.2f) * envelope;
    samples[static_cast<size_t>(i)] = x;
    envelope *= 0.9995f;
  }
  return samples;
}

// The settings of a render: each parameter's value from the start, and the one it is moved to
// halfway. Bypass stays off.
struct Setting {
  int32_t index;
  float first;
  float second;
};

inline std::vector<Setting> SettingsFor(int32_t uniqueID) {
  switch (uniqueID) {
    case FourCharCode('k', 'J', 'e', 't'):  // sync on, then a free-running LFO
      return {{2, 0.3f, 0.1f}, {3, 0.6f, 0.9f}, {4, 0.5f, 0.3f}, {5, 0.5f, 1.0f},
              {6, 0.5f, 0.7f}, {7, 0.8f, 0.2f}, {8, 1.0f, 0.0f}, {9, 0.0f, 0.0f}};
    case FourCharCode('k', 'S', 'w', 'l'):
      return {{2, 0.0f, 0.0f}, {3, 0.7f, 0.4f}, {4, 0.5f, 0.8f}, {5, 0.6f, 0.2f},
              {6, 0.6f, 0.9f}, {7, 0.8f, 0.3f}, {8, 0.7f, 1.0f}};
    case FourCharCode('k', 'S', 'q', 'z'):  // exponential law, then linear
      return {{2, 0.0f, 0.0f}, {3, 0.5f, 0.9f}, {4, 0.2f, 0.05f}, {5, 0.4f, 0.7f},
              {6, 0.4f, 0.2f}, {7, 0.0f, 1.0f}, {9, 0.6f, 0.4f}};
    case FourCharCode('k', 'H', 's', 'h'):
      return {{2, 0.0f, 0.0f}, {3, 0.7f, 0.6f}, {4, 0.3f, 0.1f}, {5, 0.2f, 0.5f},
              {6, 0.3f, 0.6f}, {7, 0.7f, 0.6f}};
    default:
      return {};
  }
}

inline void Apply(AEffect* effect, const std::vector<Setting>& settings, bool second) {
  for (const Setting& s : settings) effect->setParameter(effect, s.index, second ? s.second : s.first);
}

// How the host enters a processing call: directly, or in a way of its own (a host built for
// another calling convention of the stack, say).
using ProcessCall = void (*)(AEffectProcessProc, AEffect*, float**, float**, int32_t);
inline void DirectCall(AEffectProcessProc f, AEffect* e, float** in, float** out, int32_t frames) {
  f(e, in, out, frames);
}

// Block sizes a host may use, from one frame to the longest it announced.
constexpr int32_t kBlockSizes[] = {1, 7, 64, 256, 1000, kLongestBlock, 33, 512, 2};

// The output of both instances, one after the other: the replacing one's left and right
// channel, then the accumulating one's (whose buffers held half the other input before).
inline std::vector<float> Render(AEffect* replacing, AEffect* accumulating, ProcessCall call = &DirectCall) {
  const std::vector<float> inL = InputChannel(0), inR = InputChannel(1);
  std::vector<float> out(static_cast<size_t>(kFrames) * 4, 0.0f);
  float* const outs[4] = {out.data(), out.data() + kFrames, out.data() + 2 * kFrames,
                          out.data() + 3 * kFrames};
  for (int32_t i = 0; i < kFrames; ++i) {
    outs[0][i] = 99.0f;  // what a host's buffer may hold before a replacing call
    outs[1][i] = -99.0f;
    outs[2][i] = 0.5f * inR[static_cast<size_t>(i)];
    outs[3][i] = 0.5f * inL[static_cast<size_t>(i)];
  }

  const std::vector<Setting> settings = SettingsFor(replacing->uniqueID);
  for (AEffect* e : {replacing, accumulating}) {
    e->dispatcher(e, effSetSampleRate, 0, 0, nullptr, kSampleRate);
    e->dispatcher(e, effSetBlockSize, 0, kLongestBlock, nullptr, 0.0f);
    e->dispatcher(e, effMainsChanged, 0, 1, nullptr, 0.0f);
    Apply(e, settings, false);
  }

  bool moved = false;
  size_t nextSize = 0;
  for (int32_t at = 0; at < kFrames;) {
    if (!moved && at >= kFrames / 2) {
      Apply(replacing, settings, true);
      Apply(accumulating, settings, true);
      moved = true;
    }
    int32_t frames = kBlockSizes[nextSize++ % (sizeof kBlockSizes / sizeof kBlockSizes[0])];
    if (frames > kFrames - at) frames = kFrames - at;
    float* in[2] = {const_cast<float*>(inL.data()) + at, const_cast<float*>(inR.data()) + at};
    float* replaced[2] = {outs[0] + at, outs[1] + at};
    float* added[2] = {outs[2] + at, outs[3] + at};
    MoveSongTo(at);
    call(replacing->processReplacing, replacing, in, replaced, frames);
    call(accumulating->process, accumulating, in, added, frames);
    at += frames;
  }

  for (AEffect* e : {replacing, accumulating}) e->dispatcher(e, effMainsChanged, 0, 0, nullptr, 0.0f);
  return out;
}

}  // namespace smoke
