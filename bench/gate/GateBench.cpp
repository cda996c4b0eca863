// Frames per second of the gate's two processing calls on material that opens and shuts the
// gate: noise bursts well above the threshold between stretches of quiet noise below it.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "uGate.h"
#include "RealTime.h"

namespace {

constexpr size_t kMaterialFrames = 1 << 16;

std::vector<float> Material(unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
  std::vector<float> v(kMaterialFrames);
  for (size_t k = 0; k < v.size(); ++k) {
    const bool burst = (k / 6000) % 2 == 0;  // about 0.14 s loud, then as long quiet
    v[k] = noise(rng) * (burst ? 0.3f : 0.001f);
  }
  return v;
}

template <bool Replacing>
void Process(benchmark::State& state) {
  const int32_t block = static_cast<int32_t>(state.range(0));
  AGate gate(nullptr);
  std::vector<float> inL = Material(1), inR = Material(2);
  std::vector<float> outL(static_cast<size_t>(block)), outR(outL.size());
  float* out[2] = {outL.data(), outR.data()};
  size_t offset = 0;
  for (auto _ : state) {
    float* in[2] = {inL.data() + offset, inR.data() + offset};
    if (Replacing)
      gate.processReplacing(in, out, block);
    else
      gate.process(in, out, block);
    benchmark::DoNotOptimize(outL.data());
    benchmark::ClobberMemory();
    offset += static_cast<size_t>(block);
    if (offset + static_cast<size_t>(block) > kMaterialFrames) offset = 0;
  }
  ReportFramesProcessed(state, block);
}

void BM_GateReplacing(benchmark::State& s) { Process<true>(s); }
void BM_GateAccumulating(benchmark::State& s) { Process<false>(s); }

BENCHMARK(BM_GateReplacing)->Arg(1)->Arg(16)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK(BM_GateAccumulating)->Arg(1)->Arg(16)->Arg(64)->Arg(512)->Arg(4096);

}  // namespace
