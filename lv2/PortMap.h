// The port map of each effect's LV2 plug-in, shared by its DSP library, its UI library and the
// Turtle generator. Every plug-in has the same order: the stereo audio pair in (0, 1) and out
// (2, 3); one control input per parameter that does something, in its table's order; the
// control outputs the panel's meters are computed from; then the compressor's latency output
// and the flanger's transport input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "CompressorParameters.h"
#include "FlangerParameters.h"
#include "GateParameters.h"
#include "ParameterTable.h"
#include "RotaryParameters.h"

namespace lv2port {

constexpr uint32_t kAudioInL = 0;
constexpr uint32_t kAudioInR = 1;
constexpr uint32_t kAudioOutL = 2;
constexpr uint32_t kAudioOutR = 3;
constexpr uint32_t kFirstControl = 4;
constexpr uint32_t kNoPort = UINT32_MAX;

// The control input port of the parameter with this index, kNoPort for an index that does
// nothing.
template <size_t N>
constexpr uint32_t ControlPort(const Parameter (&table)[N], int32_t index) {
  for (size_t row = 0; row < N; ++row)
    if (table[row].index == index) return kFirstControl + static_cast<uint32_t>(row);
  return kNoPort;
}

// A control output: the value a panel meter or lamp is computed from, written at the end of
// every run.
struct MeterPort {
  const char* symbol;
  const char* name;
  float minimum;
  float maximum;
  bool integer;
};

}  // namespace lv2port

namespace flanger::ports {
constexpr uint32_t kFirstMeter = lv2port::kFirstControl + std::size(kParameters);
// The decaying peak of the left output, linear (1 is full scale); the input meter shows it.
constexpr uint32_t kPeak = kFirstMeter;
// time:Position atoms from the host's transport, for the tempo sync; optional.
constexpr uint32_t kTimePosition = kPeak + 1;
constexpr uint32_t kCount = kTimePosition + 1;
inline constexpr lv2port::MeterPort kMeters[] = {{"peak", "Peak", 0.0f, 2.0f, false}};
}  // namespace flanger::ports

namespace rotary::ports {
constexpr uint32_t kFirstMeter = lv2port::kFirstControl + std::size(kParameters);
// The largest absolute input sample of the last block, linear; the input meter shows it.
constexpr uint32_t kPeak = kFirstMeter;
constexpr uint32_t kCount = kPeak + 1;
inline constexpr lv2port::MeterPort kMeters[] = {{"peak", "Peak", 0.0f, 2.0f, false}};
}  // namespace rotary::ports

namespace compressor::ports {
constexpr uint32_t kFirstMeter = lv2port::kFirstControl + std::size(kParameters);
// The held peak of the detector level, linear; the input meter shows it doubled (6 dB up).
constexpr uint32_t kInPeak = kFirstMeter;
// The held peak of the output, linear, at most 2; the output meter.
constexpr uint32_t kOutPeak = kInPeak + 1;
// The gain factor latched at the last meter update, 0 to 1; the reduction meter shows its
// inverse in dB.
constexpr uint32_t kMeterGain = kOutPeak + 1;
// The audio path's delay in samples, reported to the host for compensation.
constexpr uint32_t kLatency = kMeterGain + 1;
constexpr uint32_t kCount = kLatency + 1;
inline constexpr lv2port::MeterPort kMeters[] = {{"in_peak", "Input Peak", 0.0f, 2.0f, false},
                                                 {"out_peak", "Output Peak", 0.0f, 2.0f, false},
                                                 {"meter_gain", "Gain Factor", 0.0f, 1.0f, false}};
}  // namespace compressor::ports

namespace gate::ports {
constexpr uint32_t kFirstMeter = lv2port::kFirstControl + std::size(kParameters);
// The decaying peak of the left output, linear; the input meter shows it.
constexpr uint32_t kPeak = kFirstMeter;
// The gate's opening in thirds, 0 (shut) to 3 (open); the lamp is brightest when shut.
constexpr uint32_t kGateState = kPeak + 1;
constexpr uint32_t kCount = kGateState + 1;
inline constexpr lv2port::MeterPort kMeters[] = {{"peak", "Peak", 0.0f, 2.0f, false},
                                                 {"gate_state", "Gate State", 0.0f, 3.0f, true}};
}  // namespace gate::ports
