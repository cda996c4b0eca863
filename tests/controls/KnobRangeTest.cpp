// The knob's range without any window: clamping, the travel and fraction conversions with
// halfway cases to even, the Min and Max writes, and OnChange on actual changes only.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "Knob.h"

namespace {

// One row of the table below: the range and start value the knob is prepared with, the writes to
// try, and what must hold afterwards. `act` receives the knob only after setup, so `changes`
// counts nothing but its own effects.
struct Case {
  const char* what;
  int min, max, start;
  std::function<void(TKnob&)> act;
  int value;    // Value afterwards
  int changes;  // OnChange calls during act
};

}  // namespace

TEST(KnobRange, WritesAndConversions) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Rounding rows start at the opposite end so that landing on the result counts as a change:
  // fraction 0.25 of 0..2 is 0.5 and goes to 0, 0.75 is 1.5 and goes to 2. A Max write rescales
  // the rounded value, not the original position: 100 of 200 becomes 2 of 5, and 2 of 5 becomes 80
  // of 200.
  const Case cases[] = {
      {"fraction 0.25 of 0..200", 0, 200, 100, [](TKnob& k) { k.SetFraction(0.25f); }, 50, 1},
      {"value above Max clamps", 0, 200, 100, [](TKnob& k) { k.SetValue(250); }, 200, 1},
      {"the same value again", 0, 200, 200, [](TKnob& k) { k.SetValue(250); }, 200, 0},
      {"value below Min clamps", 0, 200, 100, [](TKnob& k) { k.SetValue(-7); }, 0, 1},
      {"Max 5 keeps the position, 2.5 to even", 0, 200, 100, [](TKnob& k) { k.SetMax(5); }, 2, 1},
      {"Max 5 then 200 again", 0, 200, 100, [](TKnob& k) { k.SetMax(5); k.SetMax(200); }, 80, 2},
      {"Min above the value lifts it", 0, 200, 10, [](TKnob& k) { k.SetMin(50); }, 50, 1},
      {"Max below Min lowers Min", 10, 200, 100, [](TKnob& k) { k.SetMax(5); }, 100, 0},
      {"controller value 16384", 0, 200, 0, [](TKnob& k) { k.SetControllerValue(16384); }, 100, 1},
      {"fraction halfway goes down to even", 0, 2, 2, [](TKnob& k) { k.SetFraction(0.25f); }, 0, 1},
      {"fraction halfway goes up to even", 0, 2, 0, [](TKnob& k) { k.SetFraction(0.75f); }, 2, 1},
      {"travel halfway goes down to even", 0, 2, 2, [](TKnob& k) { k.SetTravel(100); }, 0, 1},
      {"travel halfway goes up to even", 0, 2, 0, [](TKnob& k) { k.SetTravel(300); }, 2, 1},
      {"travel beyond 400 clamps", 0, 200, 0, [](TKnob& k) { k.SetTravel(9999); }, 200, 1},
      {"infinite fraction clamps", 0, 200, 100, [=](TKnob& k) { k.SetFraction(-inf); }, 0, 1},
      {"a fraction that is no number moves nothing", 0, 200, 100, [=](TKnob& k) { k.SetFraction(nan); }, 100, 0},
      {"Max = Min ignores every write", 7, 7, 0,
       [](TKnob& k) { k.SetValue(3); k.SetTravel(400); k.SetFraction(1.0f); }, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TKnob k;
    k.SetMax(c.max);
    k.SetMin(c.min);
    // A write to one end can move the other, as the row with Max below Min shows, so Max is
    // written last to settle it at c.max.
    k.SetMax(c.max);
    k.SetValue(c.start);
    // The 7..7 row has to start at 0, because a knob with Max = Min ignores SetValue.
    ASSERT_EQ(k.Value(), c.start);
    int changes = 0;
    // Attached after the setup writes, which would otherwise be counted too.
    k.OnChange = [&](TObject* sender) {
      EXPECT_EQ(sender, &k);
      ++changes;
    };
    c.act(k);
    EXPECT_EQ(k.Value(), c.value);
    EXPECT_EQ(changes, c.changes);
  }
}

TEST(KnobRange, TravelAndFractionReadings) {
  // Fraction follows the rounded travel, not the value itself: 4 of 0..9 is 177.8 of 400, so
  // travel 178 and fraction 178 / 400 = 0.445, not 0.444. An empty range such as 5..5 reads 0 for
  // both.
  const struct {
    int min, max, value, travel;
    float fraction;
  } cases[] = {
      {0, 200, 100, 200, 0.5f},  {0, 9, 4, 178, 0.445f}, {0, 200, 37, 74, 0.185f},
      {0, 800, 1, 0, 0.0f},      {0, 800, 3, 2, 0.005f}, {-50, 50, 0, 200, 0.5f},
      {5, 5, 0, 0, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " at " << c.value);
    TKnob k;
    k.SetMax(c.max);
    k.SetMin(c.min);
    k.SetMax(c.max);
    k.SetValue(c.value);
    EXPECT_EQ(k.GetTravel(), c.travel);
    EXPECT_EQ(k.GetFraction(), c.fraction);
  }
}

// The knob's controller value reads -1 whatever it was set to; numbers 0 to 500 are recorded.
TEST(KnobRange, ControllerNumberAndValue) {
  TKnob k;
  k.SetControllerValue(16384);
  EXPECT_EQ(k.ControllerValue(), -1);
  k.SetControllerNumber(12);
  EXPECT_EQ(k.ControllerNumber(), 12);
  EXPECT_EQ(TController::ControllerAt(12), &k);
  // 501 is kept as the knob's number but gets no entry in the lookup.
  k.SetControllerNumber(501);
  EXPECT_EQ(k.ControllerNumber(), 501);
  EXPECT_EQ(TController::ControllerAt(501), nullptr);
  {
    TKnob gone;
    gone.SetControllerNumber(13);
  }
  // Destruction has to remove the entry, or the lookup would hand out a dangling pointer.
  EXPECT_EQ(TController::ControllerAt(13), nullptr);
}

// SetTravel from inside a change it causes is ignored, so a handler cannot re-enter it.
TEST(KnobRange, SetTravelDoesNotReenter) {
  TKnob k;
  k.OnChange = [&](TObject*) { k.SetTravel(0); };
  k.SetTravel(300);
  // 300 of 400 on the range 0..200 is 150; had the handler's call taken effect, the value would be
  // 0.
  EXPECT_EQ(k.Value(), 150);
}
