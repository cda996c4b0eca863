// What a processing benchmark reports: frames per second, and how many times faster than real
// time that is for audio at 44.1 kHz.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

inline void ReportFramesProcessed(benchmark::State& state, int64_t framesPerIteration) {
  state.SetItemsProcessed(state.iterations() * framesPerIteration);
  state.counters["x_realtime_44k1"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(framesPerIteration) / 44100.0,
      benchmark::Counter::kIsRate);
}
