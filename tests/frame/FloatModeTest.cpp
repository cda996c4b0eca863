// A processing call's float mode holds inside its scope only.
#include <gtest/gtest.h>

#include <cfenv>
#include <limits>

#include "FloatMode.h"

namespace {

// Volatile operands keep the compiler from dividing at compile time.
volatile float numerator, denominator;
float Divide(float a, float b) {
  numerator = a;
  denominator = b;
  return numerator / denominator;
}

TEST(FloatMode, TowardZeroFlushesAndRestores) {
  const float tiny = std::numeric_limits<float>::min();
  {
    ScopedFloatMode mode(Rounding::TowardZero);
    EXPECT_EQ(Divide(2.0f, 3.0f), 0.666666627f);  // truncated, to nearest gives 0.666666686
    EXPECT_EQ(Divide(tiny, 4.0f), 0.0f);           // the denormal result is flushed
    EXPECT_EQ(Divide(1.0f, 0.0f), std::numeric_limits<float>::infinity());  // no trap
  }
  EXPECT_EQ(Divide(2.0f, 3.0f), 0.666666686f);
  EXPECT_GT(Divide(tiny, 4.0f), 0.0f);
  EXPECT_EQ(std::fegetround(), FE_TONEAREST);
}

// A scope inside another gives back the outer scope's mode, whether it had to change the mode
// (another rounding) or found it already in place (the same one).
TEST(FloatMode, NestedScopesGiveBackTheOuterMode) {
  const float tiny = std::numeric_limits<float>::min();
  {
    ScopedFloatMode outer(Rounding::ToNearest);
    for (Rounding inner : {Rounding::ToNearest, Rounding::TowardZero}) {
      {
        ScopedFloatMode scope(inner);
        EXPECT_EQ(Divide(tiny, 4.0f), 0.0f);
      }
      EXPECT_EQ(Divide(2.0f, 3.0f), 0.666666686f);
      EXPECT_EQ(Divide(tiny, 4.0f), 0.0f);  // still flushed by the outer scope
    }
  }
  EXPECT_GT(Divide(tiny, 4.0f), 0.0f);
}

}  // namespace
