// An LV2 instance and a VST 2 instance of the same effect, given the same settings, produce the
// same samples bit for bit: the LV2 library through its descriptor with port values as the
// panel prints them, the VST 2 library through its entry with the table's normalised values,
// block by block, with settings changing between blocks, in place or not, and for the flanger
// with and without the host's transport.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Lv2TestHost.h"
#include "MockHost.h"
#include "PortMap.h"
#include "TestSignals.h"

namespace {

constexpr double kSampleRate = 44100.0;
constexpr uint32_t kBlocks[] = {1000, 1, 333, 4096, 64};

struct Plugin {
  const char* name;
  const Parameter* table;
  size_t count;
  uint32_t portCount;
  uint32_t timePort;
};
const Plugin kFlanger{"fxjet", flanger::kParameters, std::size(flanger::kParameters), flanger::ports::kCount,
                      flanger::ports::kTimePosition};
const Plugin kRotary{"fxswirl", rotary::kParameters, std::size(rotary::kParameters), rotary::ports::kCount,
                     lv2port::kNoPort};
const Plugin kCompressor{"fxsqueeze", compressor::kParameters, std::size(compressor::kParameters),
                         compressor::ports::kCount, lv2port::kNoPort};
const Plugin kGate{"fxhush", gate::kParameters, std::size(gate::kParameters), gate::ports::kCount,
                   lv2port::kNoPort};

// Port values by symbol, applied before the block of the same number.
using Settings = std::map<std::string, float>;
struct Case {
  const Plugin& plugin;
  std::vector<Settings> beforeBlock;
  bool transport = false;  // the host plays from a song position, at 120 beats per minute in 4/4
  float amplitude = 0.5f;
};

constexpr double kSongStartQuarters = 6.5;
constexpr float kTempo = 120.0f;

// The VST 2 host's record for a block starting `frames` into the song, reckoned as the LV2
// host's transport moves on from its last position.
VstTimeInfo TimeAt(int64_t frames) {
  VstTimeInfo t{};
  const double seconds = static_cast<double>(frames) / kSampleRate;
  t.ppqPos = kSongStartQuarters + seconds * static_cast<double>(kTempo) / 60.0 * 1.0;
  t.tempo = kTempo;
  t.samplePos = static_cast<double>(frames);
  t.sampleRate = kSampleRate;
  t.timeSigNumerator = 4;
  t.timeSigDenominator = 4;
  t.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | kVstTimeSigValid | kVstBarsValid;
  return t;
}

const Parameter& BySymbol(const Plugin& plugin, const std::string& symbol, uint32_t& port) {
  for (size_t i = 0; i < plugin.count; ++i)
    if (plugin.table[i].symbol == symbol) {
      port = lv2port::kFirstControl + static_cast<uint32_t>(i);
      return plugin.table[i];
    }
  ADD_FAILURE() << "no port " << symbol;
  port = 0;
  return plugin.table[0];
}

// Runs a case through both libraries and compares every output sample.
void ExpectSameSamples(const Case& c, bool inPlace) {
  const Plugin& plugin = c.plugin;
  SCOPED_TRACE(std::string(plugin.name) + (inPlace ? " in place" : ""));
  Lv2Library library(plugin.name);
  ASSERT_NE(library.descriptor(), nullptr) << library.error();
  Lv2Instance lv2(library, kSampleRate);
  ASSERT_TRUE(lv2.ok());
  MockHost host;
  LoadedPlugin vstLibrary(plugin.name);
  ASSERT_NE(vstLibrary.entry(), nullptr) << vstLibrary.error();
  AEffect* vst = vstLibrary.entry()(MockHost::Callback);
  ASSERT_NE(vst, nullptr);
  Dispatch(vst, effSetSampleRate, 0, 0, nullptr, static_cast<float>(kSampleRate));
  Dispatch(vst, effMainsChanged, 0, 1);

  // Every control port holds its default, as a host sets it from the Turtle.
  std::vector<float> ports(plugin.portCount, 0.0f);
  for (size_t i = 0; i < plugin.count; ++i)
    ports[lv2port::kFirstControl + i] = PrintedValue(plugin.table[i], plugin.table[i].defaultValue);
  for (uint32_t port = lv2port::kFirstControl; port < plugin.portCount; ++port)
    if (port != plugin.timePort) lv2.Connect(port, &ports[port]);
  if (c.transport) lv2.ConnectTransport(plugin.timePort);
  lv2.Activate();

  VstTimeInfo time{};
  int64_t position = 0;
  for (size_t b = 0; b < std::size(kBlocks); ++b) {
    if (b < c.beforeBlock.size())
      for (const auto& [symbol, value] : c.beforeBlock[b]) {
        uint32_t port;
        const Parameter& p = BySymbol(plugin, symbol, port);
        ports[port] = value;
        vst->setParameter(vst, p.index, NormalisedValue(p, value));
      }
    const uint32_t frames = kBlocks[b];
    StereoBlock vstBlock = NoiseBlock(frames, 11 + static_cast<unsigned>(b), 97 + static_cast<unsigned>(b), c.amplitude);
    StereoBlock lv2Block = vstBlock;
    if (c.transport) {
      time = TimeAt(position);
      host.timeInfo = &time;
      lv2.ClearTransport();
      if (b == 0) lv2.SendPosition(0, {kSongStartQuarters, kTempo, 1.0f});
    }
    vstBlock.Replace(vst);
    if (inPlace) {
      lv2.ConnectAudio(lv2Block.inL.data(), lv2Block.inR.data(), lv2Block.inL.data(), lv2Block.inR.data());
    } else {
      lv2.ConnectAudio(lv2Block.inL.data(), lv2Block.inR.data(), lv2Block.outL.data(), lv2Block.outR.data());
    }
    lv2.Run(frames);
    const std::vector<float>& outL = inPlace ? lv2Block.inL : lv2Block.outL;
    const std::vector<float>& outR = inPlace ? lv2Block.inR : lv2Block.outR;
    ASSERT_EQ(std::memcmp(outL.data(), vstBlock.outL.data(), frames * sizeof(float)), 0) << "left, block " << b;
    ASSERT_EQ(std::memcmp(outR.data(), vstBlock.outR.data(), frames * sizeof(float)), 0) << "right, block " << b;
    position += frames;
  }
  Dispatch(vst, effMainsChanged, 0, 0);
  Dispatch(vst, effClose);
}

TEST(Lv2MatchesVst2, SameSettingsGiveTheSameSamples) {
  const std::vector<Case> cases = {
      {kFlanger, {{}}},
      {kFlanger,
       {{{"min_delay", 12.5f}, {"range", 1250.0f}, {"rate", 2.7225f}, {"stereo", 75.0f}, {"mix", 60.0f},
         {"feedback", -45.0f}},
        {},
        {{"feedback", 80.0f}, {"rate", 0.3f}},
        {{"bypass", 1.0f}},
        {{"bypass", 0.0f}, {"range", 333.3f}}}},
      // Sync without the host's transport runs free, as the VST 2 build without time information.
      {kFlanger, {{{"sync", 1.0f}, {"rate", 6.0f}}}},
      {kFlanger, {{{"sync", 1.0f}, {"mix", 100.0f}, {"feedback", 0.0f}}}, true},
      {kFlanger, {{{"mix", 100.0f}}}, true},
      {kRotary, {{}}},
      {kRotary,
       {{{"tremolo", 70.0f}, {"vibrato", 35.0f}, {"damping", 50.0f}, {"rate", 6.4f}, {"stereo", 60.0f}, {"mix", 80.0f}},
        {{"rate", 0.9f}},
        {{"bypass", 1.0f}},
        {{"bypass", 0.0f}}}},
      {kCompressor, {{}}, false, 1.0f},
      {kCompressor,
       {{{"threshold", -30.0f}, {"ratio", 8.0f}, {"attack", 5.0f}, {"release", 100.0f}, {"gain", 6.0f}},
        {{"envelope", 1.0f}},
        {{"bypass", 1.0f}},
        {{"bypass", 0.0f}, {"envelope", 0.0f}, {"ratio", 20.0f}}},
       false, 1.0f},
      {kGate, {{}}, false, 0.05f},
      {kGate,
       {{{"threshold", -20.0f}, {"attack", 2.0f}, {"hold", 30.0f}, {"release", 50.0f}, {"gain", -6.0f}},
        {{"threshold", -60.0f}},
        {{"bypass", 1.0f}},
        {{"bypass", 0.0f}, {"threshold", -10.0f}}},
       false, 0.2f},
  };
  for (const Case& c : cases)
    for (bool inPlace : {false, true}) ExpectSameSamples(c, inPlace);
}

}  // namespace
