// What the four effects give, bit for bit, for a fixed set of runs: settings drawn from a seed,
// sample rates from 22.05 to 192 kHz, blocks of 1, 16, 512 and of changing sizes, parameters
// moved between blocks, and an input of noise, a sine, silence, denormal-sized noise, loud
// noise and a few samples that are not finite numbers. Each run is reduced to a digest of its
// output bytes. Work on the signal paths that is meant to change nothing (speed, mostly) must
// leave every digest as it stands; a change of sound gives new digests on purpose.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "ByteDigest.h"
#include "CompressorParameters.h"
#include "EffectFixture.h"
#include "FlangerParameters.h"
#include "GateParameters.h"
#include "RotaryParameters.h"
#include "uCompres.h"
#include "uFlanger2.h"
#include "uGate.h"
#include "uSwirlon.h"

namespace {

constexpr size_t kSegment = 20000;  // frames of each kind of input

// Noise, a sine, silence, denormal-sized noise, loud noise (beyond full scale), and noise with
// an infinity, a NaN and a huge value in it: the same on every run.
std::vector<float> Material(unsigned seed, double sineHz, double rate) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::vector<float> v;
  for (size_t k = 0; k < kSegment; ++k) v.push_back(0.5f * unit(rng));
  for (size_t k = 0; k < kSegment; ++k)
    v.push_back(static_cast<float>(0.8 * std::sin(2.0 * M_PI * sineHz * static_cast<double>(k) / rate)));
  v.insert(v.end(), kSegment, 0.0f);
  for (size_t k = 0; k < kSegment; ++k) v.push_back(1e-39f * unit(rng));
  for (size_t k = 0; k < kSegment; ++k) v.push_back(4.0f * unit(rng));
  for (size_t k = 0; k < kSegment; ++k) v.push_back(0.3f * unit(rng));
  const size_t bad = v.size() - kSegment / 2;
  v[bad] = std::numeric_limits<float>::infinity();
  v[bad + 7] = std::numeric_limits<float>::quiet_NaN();
  v[bad + 300] = 3e38f;
  v.insert(v.end(), kSegment, 0.0f);
  return v;
}

// Block sizes: a fixed size, or (0) sizes drawn from 1 to 700.
struct Run {
  unsigned seed;  // settings and the material
  float sampleRate;
  int32_t block;
  bool replacing;
};

constexpr Run kRuns[] = {
    {1, 44100.0f, 512, true},  {2, 44100.0f, 1, true},   {3, 48000.0f, 16, true}, {4, 96000.0f, 0, true},
    {5, 22050.0f, 512, false}, {6, 192000.0f, 64, true}, {7, 44100.0f, 0, false}, {8, 44100.0f, 4096, true},
};

template <class Effect>
struct Table;
template <>
struct Table<AFlanger> {
  static std::vector<Parameter> Parameters() { return {std::begin(flanger::kParameters), std::end(flanger::kParameters)}; }
  static constexpr int32_t bypass = flanger::kBypass.index;
};
template <>
struct Table<ASwirlon> {
  static std::vector<Parameter> Parameters() { return {std::begin(rotary::kParameters), std::end(rotary::kParameters)}; }
  static constexpr int32_t bypass = rotary::kBypass.index;
};
template <>
struct Table<ACompressor> {
  static std::vector<Parameter> Parameters() { return {std::begin(compressor::kParameters), std::end(compressor::kParameters)}; }
  static constexpr int32_t bypass = compressor::kBypass.index;
};
template <>
struct Table<AGate> {
  static std::vector<Parameter> Parameters() { return {std::begin(gate::kParameters), std::end(gate::kParameters)}; }
  static constexpr int32_t bypass = gate::kBypass.index;
};

template <class Effect>
class OutputDigestTest : public EffectFixture<Effect> {
 protected:
  // Every parameter but bypass set from the generator: switches on or off, knobs anywhere.
  void SetOne(const Parameter& p, std::mt19937& rng) {
    if (p.index == Table<Effect>::bypass) return;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float x = unit(rng);
    this->Set(p.index, p.kind == ParameterKind::Switch ? (x < 0.5f ? 0.0f : 1.0f) : x);
  }

  uint64_t Render(const Run& run) {
    this->Reopen();
    std::mt19937 rng(run.seed);
    Dispatch(this->effect, effSetSampleRate, 0, 0, nullptr, run.sampleRate);
    Dispatch(this->effect, effMainsChanged, 0, 1);
    const std::vector<Parameter> parameters = Table<Effect>::Parameters();
    for (const Parameter& p : parameters) SetOne(p, rng);
    const std::vector<float> inL = Material(run.seed, 440.0, run.sampleRate);
    const std::vector<float> inR = Material(run.seed + 100, 1234.5, run.sampleRate);
    std::vector<float> outL(inL.size()), outR(inR.size());
    std::uniform_int_distribution<int32_t> size(1, 700);
    std::uniform_int_distribution<size_t> which(0, parameters.size() - 1);
    for (size_t done = 0, blocks = 0; done < inL.size(); ++blocks) {
      const auto n = std::min<size_t>(run.block ? run.block : size(rng), inL.size() - done);
      // A parameter moves every few blocks, as automation moves them.
      if (blocks % 7 == 6) SetOne(parameters[which(rng)], rng);
      float* in[2] = {const_cast<float*>(inL.data() + done), const_cast<float*>(inR.data() + done)};
      float* out[2] = {outL.data() + done, outR.data() + done};
      if (!run.replacing) {
        std::fill_n(out[0], n, 0.25f);
        std::fill_n(out[1], n, -0.25f);
      }
      (run.replacing ? this->effect->processReplacing : this->effect->process)(this->effect, in, out,
                                                                                static_cast<int32_t>(n));
      done += n;
    }
    ByteDigest digest;
    digest.Add(outL);
    digest.Add(outR);
    return digest.value;
  }

  void ExpectDigests(const uint64_t (&expected)[std::size(kRuns)]) {
    for (size_t i = 0; i < std::size(kRuns); ++i) {
      const uint64_t got = Render(kRuns[i]);
      EXPECT_EQ(got, expected[i]) << "run " << i << ": 0x" << std::hex << got;
    }
  }
};

using Effects = ::testing::Types<AFlanger, ASwirlon, ACompressor, AGate>;
TYPED_TEST_SUITE(OutputDigestTest, Effects);

template <class Effect>
struct Expected;
template <>
struct Expected<AFlanger> {
  static constexpr uint64_t digests[] = {0xad60f19785514756, 0xf7ab308cd291ab55, 0xb98a954f07539bfc, 0x9eb259dd9cfbfe0e,
                                         0xd75b3652d76d6a12, 0x812acf9e656e4eb2, 0x76e5227a958b9f86, 0x8365838518318c64};
};
template <>
struct Expected<ASwirlon> {
  static constexpr uint64_t digests[] = {0xe2f9e83beccc5701, 0x7c9798aebe8f9c29, 0xdc6e85a22133dee6, 0x8486c73c2bfb9e04,
                                         0xf4b537233e85d1, 0x2131ee6dd6bc052d, 0x9230649ba284fdff, 0x489face9e0385ffb};
};
template <>
struct Expected<ACompressor> {
  static constexpr uint64_t digests[] = {0xdce51df98c8488bf, 0x55ec1557f310aaba, 0x85e951b313be2cee, 0xa18494c3c972de03,
                                         0x43f1c5278f330f99, 0x8e8719a4ff1a467b, 0x5e4c7f89e9bfedde, 0xef5aedc77b2277fe};
};
template <>
struct Expected<AGate> {
  static constexpr uint64_t digests[] = {0x434e9e5ea5290fa2, 0x1860fb2fd4c6b149, 0xf2e51c10dc896da3, 0x6971d9466cee0b65,
                                         0x9c05690d026374cf, 0x31d76863bf50cb72, 0xb2136756e438166c, 0xfb21f3f7f9ba6cd2};
};

TYPED_TEST(OutputDigestTest, EveryRunGivesTheSameBits) { this->ExpectDigests(Expected<TypeParam>::digests); }

}  // namespace
