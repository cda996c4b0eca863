// Frames per second of the flanger's replacing call, on program material and on a feedback
// tail decaying towards silence (where denormals would otherwise appear).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "uFlanger2.h"
#include "RealTime.h"

namespace {

enum class Signal { Program, DecayingTail };

void ProcessReplacing(benchmark::State& state, Signal signal) {
  const int32_t block = static_cast<int32_t>(state.range(0));
  AFlanger flanger(nullptr);
  flanger.setParameter(7, 0.98f);  // long feedback tail
  std::vector<float> inL(static_cast<size_t>(block)), inR(inL.size()), outL(inL.size()), outR(inL.size());
  std::mt19937 rng(1);
  std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
  for (size_t k = 0; k < inL.size(); ++k) {
    inL[k] = noise(rng);
    inR[k] = noise(rng);
  }
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  if (signal == Signal::DecayingTail) {
    // Excite once, then feed silence: the rings hold an ever smaller recirculating signal.
    for (int i = 0; i < 20; ++i) flanger.processReplacing(in, out, block);
    std::fill(inL.begin(), inL.end(), 0.0f);
    std::fill(inR.begin(), inR.end(), 0.0f);
    for (int i = 0; i < 200000 / block; ++i) flanger.processReplacing(in, out, block);
  }
  for (auto _ : state) {
    flanger.processReplacing(in, out, block);
    benchmark::DoNotOptimize(outL.data());
    benchmark::ClobberMemory();
  }
  ReportFramesProcessed(state, block);
}

void BM_FlangerProgram(benchmark::State& s) { ProcessReplacing(s, Signal::Program); }
void BM_FlangerDecayingTail(benchmark::State& s) { ProcessReplacing(s, Signal::DecayingTail); }

BENCHMARK(BM_FlangerProgram)->Arg(1)->Arg(16)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK(BM_FlangerDecayingTail)->Arg(1)->Arg(16)->Arg(64)->Arg(512)->Arg(4096);

}  // namespace
