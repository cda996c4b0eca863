// The rotary signal path's stages one at a time, over a run of frames: where a call's time
// goes, without the rest of the call around it.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "FloatMode.h"
#include "RotaryDelayLines.h"
#include "RotaryMix.h"
#include "RotaryRun.h"
#include "uSwirlon.h"

namespace {

using rotary::kRun;

struct Stages {
  Stages() : ringL(ASwirlon::kRingLength), ringR(ASwirlon::kRingLength) {
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> noise(-0.5f, 0.5f);
    for (int32_t k = 0; k < kRun; ++k) {
      inL[k] = noise(rng);
      inR[k] = noise(rng);
      v.phase[k] = 0.01f * static_cast<float>(k);
    }
    rotary::PrepareRun(q, 700, v);
  }
  // The chorus preset's quantities: vibrato, tremolo, low pass, spread and a dry share.
  const rotary::BlockQuantities q{0.2, 300.0, 0.4, 0.5, 0.5};
  rotary::RunValues v;
  float inL[kRun], inR[kRun];
  std::vector<float> ringL, ringR;
};

void BM_RotaryStagePrepareRun(benchmark::State& state) {
  ScopedFloatMode mode(Rounding::ToNearest);
  Stages s;
  for (auto _ : state) {
    rotary::PrepareRun(s.q, 700, s.v);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kRun);
}

void BM_RotaryStageDelayLines(benchmark::State& state) {
  ScopedFloatMode mode(Rounding::ToNearest);
  Stages s;
  float l = 0.0f, r = 0.0f;
  double phase = 0.0;
  const rotary::DelayLineRun run{s.inL, s.inR, s.ringL.data(), s.ringR.data(), 700, kRun, 0.001};
  for (auto _ : state) {
    benchmark::DoNotOptimize(rotary::RunDelayLines(s.v, kRun, run, 0.0f, l, r, phase));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kRun);
}

void BM_RotaryStageMix(benchmark::State& state) {
  ScopedFloatMode mode(Rounding::ToNearest);
  Stages s;
  float outL[kRun], outR[kRun];
  for (auto _ : state) {
    rotary::MixReplacing(s.q, s.v, kRun, outL, outR);
    benchmark::DoNotOptimize(outL);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kRun);
}

BENCHMARK(BM_RotaryStagePrepareRun);
BENCHMARK(BM_RotaryStageDelayLines);
BENCHMARK(BM_RotaryStageMix);

}  // namespace
