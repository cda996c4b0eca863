// What the LV2 plug-ins write besides audio: the meter outputs carry the values the panels'
// meters and lamp are computed from, the compressor reports its delay, and a host that
// connects no audio, or offers no URID map, gets a plug-in that still runs.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

#include "Lv2TestHost.h"
#include "PortMap.h"
#include "TestSignals.h"

namespace {

constexpr double kRate = 44100.0;

// An instance with every control port at its default and every output port connected.
struct Running {
  Running(const char* name, const Parameter* table, size_t count, uint32_t portCount, bool withMap = true)
      : library(name), ports(portCount, 0.0f) {
    instance = std::make_unique<Lv2Instance>(library, kRate, withMap);
    for (size_t i = 0; i < count; ++i) ports[lv2port::kFirstControl + i] = PrintedValue(table[i], table[i].defaultValue);
    for (uint32_t port = lv2port::kFirstControl; port < portCount; ++port) instance->Connect(port, &ports[port]);
    instance->Activate();
  }
  void Play(size_t frames, float amplitude) {
    StereoBlock block = NoiseBlock(frames, 3, 4, amplitude);
    instance->ConnectAudio(block.inL.data(), block.inR.data(), block.outL.data(), block.outR.data());
    instance->Run(static_cast<uint32_t>(frames));
  }
  Lv2Library library;
  std::vector<float> ports;
  std::unique_ptr<Lv2Instance> instance;
};

TEST(Lv2Outputs, MetersCarryThePanelsValuesAndTheCompressorItsDelay) {
  Running flangerRun("fxjet", flanger::kParameters, std::size(flanger::kParameters), flanger::ports::kCount);
  flangerRun.Play(2048, 0.5f);
  EXPECT_GT(flangerRun.ports[flanger::ports::kPeak], 0.1f);

  Running rotaryRun("fxswirl", rotary::kParameters, std::size(rotary::kParameters), rotary::ports::kCount);
  rotaryRun.Play(2048, 0.5f);
  EXPECT_GT(rotaryRun.ports[rotary::ports::kPeak], 0.4f);  // the input block's largest sample
  EXPECT_LE(rotaryRun.ports[rotary::ports::kPeak], 0.5f);

  Running compressorRun("fxsqueeze", compressor::kParameters, std::size(compressor::kParameters),
                        compressor::ports::kCount);
  compressorRun.ports[compressor::ports::kLatency] = -1.0f;
  compressorRun.Play(4096, 1.0f);
  EXPECT_EQ(compressorRun.ports[compressor::ports::kLatency], 60.0f);
  EXPECT_GT(compressorRun.ports[compressor::ports::kInPeak], 0.0f);
  EXPECT_GT(compressorRun.ports[compressor::ports::kOutPeak], 0.0f);
  // Full-scale noise over the default threshold: the latched gain reduces.
  EXPECT_GT(compressorRun.ports[compressor::ports::kMeterGain], 0.0f);
  EXPECT_LT(compressorRun.ports[compressor::ports::kMeterGain], 1.0f);

  Running gateRun("fxhush", gate::kParameters, std::size(gate::kParameters), gate::ports::kCount);
  gateRun.Play(4096, 0.5f);
  EXPECT_EQ(gateRun.ports[gate::ports::kGateState], 3.0f);
  EXPECT_GT(gateRun.ports[gate::ports::kPeak], 0.0f);
  gateRun.Play(44100, 0.0f);  // a second of silence shuts it
  EXPECT_EQ(gateRun.ports[gate::ports::kGateState], 0.0f);
}

TEST(Lv2Outputs, RunsWithoutAudioPortsOrAUridMap) {
  Running flangerRun("fxjet", flanger::kParameters, std::size(flanger::kParameters), flanger::ports::kCount, false);
  ASSERT_TRUE(flangerRun.instance->ok());
  flangerRun.instance->Run(256);  // no audio port connected: nothing is read or written
  flangerRun.ports[lv2port::ControlPort(flanger::kParameters, flanger::kSync.index)] = 1.0f;  // nothing to follow
  flangerRun.Play(512, 0.5f);
  EXPECT_GT(flangerRun.ports[flanger::ports::kPeak], 0.0f);
}

}  // namespace
