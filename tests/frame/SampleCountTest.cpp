// Times in milliseconds become whole samples plus one, halfway cases to even, always in range.
#include <gtest/gtest.h>

#include <limits>

#include "SampleCount.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(SampleCount, RoundsHalfToEvenPlusOneAndStaysInRange) {
  const struct {
    float ms, rate;
    int32_t steps;
  } cases[] = {
      {0.0f, 44100.0f, 1},     {20.0f, 44100.0f, 883},    {1000.0f, 2.5f, 3},  // 2.5 rounds to 2
      {1000.0f, 3.5f, 5},      {1000.0f, 0.5f, 1},        {-5.0f, 44100.0f, 1},
      {kNaN, 44100.0f, 1},     {10.0f, kNaN, 1},          {10.0f, -44100.0f, 1},
      {10.0f, 0.0f, 1},        {1e30f, 44100.0f, INT32_MAX}, {kInf, 44100.0f, INT32_MAX},
      {1000.0f, kInf, INT32_MAX},
      // Exactly halfway in samples: 1984.5, 4410.5 and 22.5 go to the even neighbour.
      {90.0f, 22050.0f, 1985},  {100.0f, 44105.0f, 4411}, {0.5f, 45000.0f, 23},
  };
  for (const auto& c : cases) EXPECT_EQ(SamplesPlusOne(c.ms, c.rate), c.steps) << c.ms << " ms at " << c.rate;
}

}  // namespace
