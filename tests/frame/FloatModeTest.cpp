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

#ifdef FX_FLOAT_MODE_SSE
// The caller's mode and exception flags come back, whether the scope changed the mode (then the
// scope's own flags go with it) or found it in place (then they stay, as they would had the
// caller computed the same).
TEST(FloatMode, GivesBackTheCallersFlagsWithItsMode) {
  const unsigned original = _mm_getcsr();
  constexpr unsigned kFlags = 0x003F;
  constexpr unsigned kDivideByZeroFlag = 0x0004;
  for (unsigned callers : {original & ~kFlags, 0x9FC0u}) {
    _mm_setcsr(callers | kDivideByZeroFlag);
    {
      ScopedFloatMode mode(Rounding::ToNearest);
      EXPECT_EQ(Divide(std::numeric_limits<float>::min(), 4.0f), 0.0f);  // flushed, raising underflow
    }
    const unsigned after = _mm_getcsr();
    EXPECT_EQ(after & ~kFlags, callers);
    EXPECT_NE(after & kDivideByZeroFlag, 0u);
    if (callers != 0x9FC0u) {
      EXPECT_EQ(after, callers | kDivideByZeroFlag);
    }
  }
  _mm_setcsr(original);
}
#endif

}  // namespace
