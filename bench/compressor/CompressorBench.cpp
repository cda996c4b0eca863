// Speed of ACompressor's replacing call in frames per second, on the costly path (a level that
// stays above the threshold), at block sizes from 1 to 4096; and on input that would be
// denormal.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "PluginEntry.h"
#include "uCompres.h"
#include "RealTime.h"

namespace {

constexpr size_t kMaterialFrames = 1 << 16;

intptr_t VSTCALLBACK BenchHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;  // every pin connected
}

std::vector<float> Noise(unsigned seed, float amplitude) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> d(-amplitude, amplitude);
  std::vector<float> v(kMaterialFrames);
  for (float& x : v) x = d(rng);
  return v;
}

// Each call takes the next block of the material, so small blocks see a signal too.
void Run(benchmark::State& state, float amplitude, float thresholdX) {
  const auto frames = static_cast<int32_t>(state.range(0));
  AEffect* effect = CreatePluginEffect<ACompressor>(BenchHost);
  effect->setParameter(effect, 6, thresholdX);
  effect->setParameter(effect, 3, 0.5f);
  std::vector<float> inL = Noise(1, amplitude);
  std::vector<float> inR = Noise(2, amplitude);
  std::vector<float> outL(static_cast<size_t>(frames)), outR(static_cast<size_t>(frames));
  float* out[2] = {outL.data(), outR.data()};
  size_t offset = 0;
  // The detector's windows fill first, so every measured call compresses.
  for (size_t primed = 0; primed < 8192; primed += static_cast<size_t>(frames)) {
    float* in[2] = {inL.data() + primed, inR.data() + primed};
    effect->processReplacing(effect, in, out, frames);
  }
  for (auto _ : state) {
    float* in[2] = {inL.data() + offset, inR.data() + offset};
    effect->processReplacing(effect, in, out, frames);
    benchmark::DoNotOptimize(outL.data());
    benchmark::ClobberMemory();
    offset += static_cast<size_t>(frames);
    if (offset + static_cast<size_t>(frames) > kMaterialFrames) offset = 0;
  }
  const auto* fx = static_cast<const ACompressor*>(effect->object);
  if (amplitude > 0.1f && !(fx->SmoothGain() < 1.0f)) state.SkipWithError("the level never passed the threshold");
  ReportFramesProcessed(state, frames);
  effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
}

// Noise of 0.5 on both channels against -40 dB: every sample is compressed.
void BM_CompressorAboveThreshold(benchmark::State& state) { Run(state, 0.5f, 0.3f); }
BENCHMARK(BM_CompressorAboveThreshold)->Arg(1)->Arg(16)->Arg(64)->Arg(512)->Arg(4096);

// Input of denormal size: must cost no more than the loud case.
void BM_CompressorDenormalInput(benchmark::State& state) { Run(state, 1e-39f, 0.3f); }
BENCHMARK(BM_CompressorDenormalInput)->Arg(512);

}  // namespace
