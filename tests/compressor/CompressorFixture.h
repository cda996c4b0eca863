// A compressor opened through its entry with the recording mock host, closed after each test,
// and the signals the tests feed it.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EffectFixture.h"
#include "MockHost.h"
#include "TestSignals.h"
#include "uCompres.h"

class CompressorTest : public EffectFixture<ACompressor> {
 protected:
  // Runs the block through the record's accumulating entry.
  void Run(StereoBlock& block) { block.Accumulate(effect); }
  void RunSilence(int32_t frames) {
    StereoBlock block(static_cast<size_t>(frames));
    Run(block);
  }
};

// A square wave of period 8: +a four times, -a four times. Both detector windows hold whole
// periods, so on both channels it measures exactly 2a (the low band sees nothing).
inline std::vector<float> Square8(size_t n, float amplitude) {
  std::vector<float> v(n);
  for (size_t k = 0; k < n; ++k) v[k] = (k & 4) ? -amplitude : amplitude;
  return v;
}
