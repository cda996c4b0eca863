// The LFO's sine and cosine against the standard library, over the phases the LFO reaches and
// beyond them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "FloatMode.h"
#include "LfoSinCos.h"

namespace {

using rotary::kLfoRun;

// Largest difference from std::sin and std::cos over the phases, run by run.
double LargestError(const std::vector<float>& phases) {
  ScopedFloatMode mode(Rounding::ToNearest);
  double worst = 0.0;
  for (size_t start = 0; start + kLfoRun <= phases.size(); start += kLfoRun) {
    float phase[kLfoRun];
    double sine[kLfoRun], cosine[kLfoRun];
    for (int32_t k = 0; k < kLfoRun; ++k) phase[k] = phases[start + static_cast<size_t>(k)];
    rotary::LfoSinCos(phase, sine, cosine);
    for (int32_t k = 0; k < kLfoRun; ++k) {
      worst = std::max(worst, std::fabs(sine[k] - std::sin(static_cast<double>(phase[k]))));
      worst = std::max(worst, std::fabs(cosine[k] - std::cos(static_cast<double>(phase[k]))));
    }
  }
  return worst;
}

std::vector<float> Spread(float from, float to, size_t count) {
  std::vector<float> v(count);
  for (size_t k = 0; k < count; ++k) v[k] = from + (to - from) * static_cast<float>(k) / static_cast<float>(count);
  return v;
}

TEST(LfoSinCos, MatchesTheStandardLibraryToTheLastBitsOfADouble) {
  const struct { const char* what; float from, to; double tolerance; } cases[] = {
      {"one period", 0.0f, 6.3f, 4e-16},
      {"the LFO's range up to the wrap and a block beyond", 0.0f, 140.0f, 4e-16},
      {"negative phases", -140.0f, 0.0f, 4e-16},
      {"far phases, still reduced exactly", 9.0e4f, 1.0e5f, 4e-16},
      {"beyond the fast range", 1.0e5f, 1.0e7f, 0.0},
  };
  for (const auto& c : cases) EXPECT_LE(LargestError(Spread(c.from, c.to, 64 * 4000)), c.tolerance) << c.what;

  // The quadrant boundaries, where the two series trade places.
  std::vector<float> edges;
  for (int q = -200; q <= 200; ++q) {
    const float edge = static_cast<float>(q * 1.5707963267948966);
    edges.push_back(std::nextafter(edge, -1e9f));
    edges.push_back(edge);
    edges.push_back(std::nextafter(edge, 1e9f));
  }
  edges.resize(edges.size() / kLfoRun * kLfoRun);
  EXPECT_LE(LargestError(edges), 4e-16);
}

}  // namespace
