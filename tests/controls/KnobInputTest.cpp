// Turning the knob by hand: the vertical drag with the pointer hidden and pinned at the press
// point, the bookkeeping past the ends, the arrow keys, and focus on press.
#include <gtest/gtest.h>

#include "KnobFixture.h"

// One travel step a pixel upwards: ten single-pixel moves up from 100 give 105 in five
// changes, with the pointer hidden and put back after every move, and one OnChangeEnd.
TEST(KnobInput, DragUpTenPixels) {
  KnobOnPanel k;
  k.knob.SetValue(100);
  k.changes = 0;
  k.Press(22, 22);
  EXPECT_TRUE(headless::PointerHidden());
  for (int i = 0; i < 10; ++i) {
    k.panel.MoveBy(0, -1);
    EXPECT_EQ(headless::PointerPos(), (TPoint{KnobOnPanel::kLeft + 22, KnobOnPanel::kTop + 22}));
  }
  EXPECT_EQ(k.knob.Value(), 105);
  EXPECT_EQ(k.changes, 5);
  EXPECT_EQ(k.changeEnds, 0);
  k.panel.Release();
  EXPECT_FALSE(headless::PointerHidden());
  EXPECT_EQ(k.knob.Value(), 105);
  EXPECT_EQ(k.changeEnds, 1);
}

// The movement past an end is remembered: 300 up from 100 stops at 200, 100 back down still
// shows 200, and 10 more give 195. Sideways movement does nothing, and the drag goes on
// outside the knob.
TEST(KnobInput, DragPastTheEndAndBack) {
  KnobOnPanel k;
  k.knob.SetValue(100);
  k.Press(22, 22);
  k.panel.MoveBy(0, -300);
  EXPECT_EQ(k.knob.Value(), 200);
  k.panel.MoveBy(0, 100);
  EXPECT_EQ(k.knob.Value(), 200);
  k.panel.MoveBy(0, 10);
  EXPECT_EQ(k.knob.Value(), 195);
  k.panel.MoveBy(37, 0);
  EXPECT_EQ(k.knob.Value(), 195);
  k.panel.Release();
  EXPECT_EQ(k.changeEnds, 1);
}

// A press and release without movement leaves a 0..200 knob alone and ends no change; on a
// range wider than 400 steps the release puts the value on the travel grid.
TEST(KnobInput, PressAndReleaseWithoutMoving) {
  const struct {
    int max, value, after, ends;
  } cases[] = {{200, 77, 77, 0}, {9, 4, 4, 0}, {1000, 3, 2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max);
    KnobOnPanel k;
    k.knob.SetMax(c.max);
    k.knob.SetValue(c.value);
    k.Press(22, 22);
    k.panel.Release();
    EXPECT_EQ(k.knob.Value(), c.after);
    EXPECT_EQ(k.changeEnds, c.ends);
  }
}

// Only the left button turns the knob; a press outside the round shape misses it.
TEST(KnobInput, OtherButtonsAndCornersDoNothing) {
  KnobOnPanel k;
  k.knob.SetValue(100);
  k.Press(22, 22, mbRight);
  k.panel.MoveBy(0, -20);
  k.panel.Release(mbRight);
  k.Press(2, 2);
  k.panel.MoveBy(0, -20);
  k.panel.Release();
  EXPECT_EQ(k.knob.Value(), 100);
  EXPECT_FALSE(headless::PointerHidden());
}

// Up and Down step by one and stop at the ends without an event; other keys pass by.
TEST(KnobInput, ArrowKeys) {
  KnobOnPanel k;
  k.knob.SetFocus();
  k.knob.SetValue(199);
  k.changes = 0;
  k.panel.Key(VK_UP);
  k.panel.Key(VK_UP);
  EXPECT_EQ(k.knob.Value(), 200);
  EXPECT_EQ(k.changes, 1);
  k.panel.Key(VK_LEFT);
  k.knob.SetValue(1);
  k.changes = 0;
  k.panel.Key(VK_DOWN);
  k.panel.Key(VK_DOWN);
  EXPECT_EQ(k.knob.Value(), 0);
  EXPECT_EQ(k.changes, 1);
}

// A press focuses the knob only when TabStop is set.
TEST(KnobInput, PressFocusesOnlyWithTabStop) {
  KnobOnPanel k;
  k.Press(22, 22);
  k.panel.Release();
  EXPECT_EQ(k.panel.form.ActiveControl(), nullptr);
  k.knob.SetTabStop(true);
  k.Press(22, 22);
  k.panel.Release();
  EXPECT_EQ(k.panel.form.ActiveControl(), &k.knob);
}
