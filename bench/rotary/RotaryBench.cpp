// Frames per second of the rotary effect's replacing call, on program material with every
// stage at work and on input so quiet that the delay lines and filters hold subnormal values.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "uSwirlon.h"
#include "RealTime.h"

namespace {

enum class Signal { Program, Subnormal };

void ProcessReplacing(benchmark::State& state, Signal signal) {
  const int32_t block = static_cast<int32_t>(state.range(0));
  ASwirlon swirl(nullptr);
  swirl.LoadPreset(9);  // vibrato, tremolo, low pass, spread and a dry share
  std::vector<float> inL(static_cast<size_t>(block)), inR(inL.size()), outL(inL.size()), outR(inL.size());
  std::mt19937 rng(1);
  std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
  for (size_t k = 0; k < inL.size(); ++k) {
    inL[k] = noise(rng);
    inR[k] = noise(rng);
  }
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  if (signal == Signal::Subnormal) {
    // Below the smallest normal single (about 1.2e-38): without flushing, every product with
    // these samples and the filter states they feed would take the slow path.
    for (size_t k = 0; k < inL.size(); ++k) {
      inL[k] *= 1.0e-38f;
      inR[k] *= 1.0e-38f;
    }
    for (int i = 0; i < 20; ++i) swirl.processReplacing(in, out, block);
  }
  for (auto _ : state) {
    swirl.processReplacing(in, out, block);
    benchmark::DoNotOptimize(outL.data());
    benchmark::ClobberMemory();
  }
  ReportFramesProcessed(state, block);
}

void BM_RotaryProgram(benchmark::State& s) { ProcessReplacing(s, Signal::Program); }
void BM_RotarySubnormal(benchmark::State& s) { ProcessReplacing(s, Signal::Subnormal); }

BENCHMARK(BM_RotaryProgram)->Arg(1)->Arg(16)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK(BM_RotarySubnormal)->Arg(1)->Arg(16)->Arg(64)->Arg(512)->Arg(4096);

}  // namespace
