// The meter peak held as a double gives, frame by frame, the single that the peak's own
// definition gives, also where the decay runs below the singles' normal range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "FlangerPeak.h"
#include "FloatMode.h"

namespace {

// The definition, in singles, as a processing call computes it.
float DefinedPeak(float peak, float out) {
  const float decayed = static_cast<float>(static_cast<double>(peak) * flanger::kPeakDecay);
  return (out > decayed && out <= std::numeric_limits<float>::max()) ? out : decayed;
}

uint32_t Bits(float x) {
  uint32_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

TEST(FlangerPeak, GivesTheDefinedSingleFrameByFrame) {
  ScopedFloatMode mode(Rounding::TowardZero);
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    float start;
    std::vector<float> outs;
  };
  std::vector<Case> cases;
  // Noise at several levels, with a few outputs that are not numbers or infinite.
  uint32_t state = 1;
  for (float level : {1.0f, 1e-20f, 1e-37f}) {
    Case c{"noise", 0.0f, {}};
    for (int k = 0; k < 20000; ++k) {
      state = state * 1664525u + 1013904223u;
      c.outs.push_back(level * static_cast<float>(static_cast<int32_t>(state)) * 4.6566e-10f);
    }
    c.outs[100] = inf;
    c.outs[200] = std::nanf("");
    c.outs[300] = -inf;
    cases.push_back(c);
  }
  // A decay on its own through the bottom of the normal range, and a zero that meets it there.
  cases.push_back({"decay to zero", 2e-38f, std::vector<float>(30000, 0.0f)});
  // A negative peak held by negative outputs until it leaves the normal range, then zeros: a
  // zero output does not exceed the negative zero the peak has become.
  Case held{"negative peak met by zeros", -1e-37f, std::vector<float>(72000, -1.0f)};
  held.outs.resize(72100, 0.0f);
  cases.push_back(held);
  for (float start : {std::nanf(""), inf, -inf, std::numeric_limits<float>::max(), -0.0f})
    cases.push_back({"unusual start", start, {0.5f, 0.0f, -1.0f, inf, 1.0f}});

  for (const Case& c : cases) {
    float defined = c.start;
    flanger::DecayingPeak peak(c.start);
    for (size_t k = 0; k < c.outs.size(); ++k) {
      defined = DefinedPeak(defined, c.outs[k]);
      peak.Take(c.outs[k]);
      ASSERT_EQ(Bits(peak.Value()), Bits(defined)) << c.what << " at frame " << k;
    }
  }
}

}  // namespace
