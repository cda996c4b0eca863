// An effect and its editor as a host and a user meet them, without a window system: the panel
// opened inside a fake host window, and a hand on its controls through the headless backend.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "Bitmap.h"
#include "Controls.h"
#include "GSwitch.h"
#include "Knob.h"
#include "EffectFixture.h"
#include "backend/headless/Headless.h"

template <class Effect, class Editor>
class EditorFixture : public EffectFixture<Effect> {
 protected:
  using Form = std::remove_pointer_t<decltype(std::declval<const Editor&>().Form())>;
  using Automations = std::vector<std::pair<int32_t, float>>;

  // The host's window the panel opens in: only a handle, never looked into.
  inline static void* const kHostWindow = reinterpret_cast<void*>(0x5eed);

  void SetUp() override {
    EffectFixture<Effect>::SetUp();
    if (this->HasFatalFailure()) return;
    editor = static_cast<Editor*>(this->fx->getEditor());
  }

  Form& Open() {
    EXPECT_EQ(Dispatch(this->effect, effEditOpen, 0, 0, kHostWindow), 1);
    window = headless::ChildOf(kHostWindow);
    EXPECT_NE(window, nullptr);
    return *editor->Form();
  }

  // The automations a host received, by index. A moved control's handler stores its value
  // before the host is told, and that store's refresh may move the next control, so the host
  // hears a chain of moves innermost first.
  static Automations ByIndex(Automations sent) {
    std::sort(sent.begin(), sent.end());
    return sent;
  }

  static TPoint Centre(const TControl& c) { return {c.Left() + c.Width() / 2, c.Top() + c.Height() / 2}; }
  // A vertical drag of single-pixel steps on a control, as a user's hand moves: upwards when
  // positive; afterStep runs after each step.
  void Drag(const TControl& c, int pixelsUp, const std::function<void()>& afterStep = {}) {
    const TPoint p = Centre(c);
    headless::Press(window, p.X, p.Y);
    for (int i = 0; i < std::abs(pixelsUp); ++i) {
      headless::MoveBy(window, 0, pixelsUp > 0 ? -1 : 1);
      if (afterStep) afterStep();
    }
    headless::Release(window);
  }
  void ClickOn(const TControl& c) {
    const TPoint p = Centre(c);
    headless::Click(window, p.X, p.Y);
  }

  // The audio thread's news for the meters, as the effect posts it after publishing, and the
  // host's idle that feeds them.
  void PostAndIdle() {
    editor->postUpdate();
    Dispatch(this->effect, effEditIdle);
  }

  // For panels with a program display: whether it shows caption n of its list, pixel for pixel.
  static bool ShowsCaption(Form& panel, int n) {
    TBitmap caption;
    panel.ProgramImageList.GetBitmap(n, caption);
    const TBitmap& shown = panel.ProgramImage.Picture();
    if (shown.Width() != caption.Width() || shown.Height() != caption.Height()) return false;
    for (int y = 0; y < caption.Height(); ++y)
      for (int x = 0; x < caption.Width(); ++x)
        if (shown.Pixel(x, y) != caption.Pixel(x, y)) return false;
    return true;
  }

  // The checks every effect's editor passes alike.

  // The editor flag, and one rectangle of the panel's size that stays where it is, before and
  // after the panel opens; the panel opens at that size, for its own effect.
  void ExpectAStableRectangle(int width, int height) {
    EXPECT_NE(this->effect->flags & effFlagsHasEditor, 0);
    ERect* first = nullptr;
    ERect* second = nullptr;
    ERect* opened = nullptr;
    EXPECT_EQ(Dispatch(this->effect, effEditGetRect, 0, 0, &first), 1);
    EXPECT_EQ(Dispatch(this->effect, effEditGetRect, 0, 0, &second), 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->top, 0);
    EXPECT_EQ(first->left, 0);
    EXPECT_EQ(first->bottom, height);
    EXPECT_EQ(first->right, width);

    Form& panel = Open();
    EXPECT_EQ(Dispatch(this->effect, effEditGetRect, 0, 0, &opened), 1);
    EXPECT_EQ(opened, first);  // it lives in the editor
    EXPECT_EQ(panel.Left(), 0);
    EXPECT_EQ(panel.Top(), 0);
    EXPECT_EQ(panel.Width(), width);
    EXPECT_EQ(panel.Height(), height);
    EXPECT_EQ(panel.FEffect, this->fx);
  }

  // A second open only refreshes the panel, and it stays until the last close. An unmatched
  // close changes nothing: the next open creates the panel again.
  void ExpectTheOpenCountKeepsThePanel() {
    Form* panel = &Open();
    Dispatch(this->effect, effEditOpen, 0, 0, kHostWindow);
    EXPECT_EQ(editor->Form(), panel);
    Dispatch(this->effect, effEditClose);
    EXPECT_EQ(editor->Form(), panel);
    EXPECT_NE(headless::ChildOf(kHostWindow), nullptr);
    Dispatch(this->effect, effEditClose);
    EXPECT_EQ(editor->Form(), nullptr);
    EXPECT_EQ(headless::ChildOf(kHostWindow), nullptr);
    Dispatch(this->effect, effEditClose);
    EXPECT_EQ(editor->OpenCount(), 0);
    Open();
    EXPECT_NE(editor->Form(), nullptr);
  }

  // Closing the effect with its panel open frees the panel's window; with the about box shown
  // first by a click at aboutCorner, the panel owns the box, so both go.
  void ExpectClosingTheEffectFreesItsWindows(std::optional<TPoint> aboutCorner = std::nullopt) {
    const size_t before = headless::Windows().size();
    Open();
    const size_t opened = headless::Windows().size();
    if (aboutCorner) {
      headless::Click(window, aboutCorner->X, aboutCorner->Y);
      ASSERT_NE(headless::LastPopup(), nullptr);
    }
    Dispatch(this->effect, effClose);
    this->effect = nullptr;
    EXPECT_EQ(headless::Windows().size(), opened - 1);
    EXPECT_EQ(headless::Windows().size(), before);
    EXPECT_EQ(headless::ChildOf(kHostWindow), nullptr);
    EXPECT_EQ(headless::LastPopup(), nullptr);
  }

  // Where a press on the panel's background opens the about box, and with which button.
  struct Corner {
    int x, y;
    bool opens;
    TMouseButton button = mbRight;
  };
  // Presses at each corner case. An opened box is modal to the panel: a key, a drag on knob and
  // a click on a switch that is off (where there is one) change nothing, until a click on the
  // box closes it. Closed, the box gives the panel its input back.
  void ExpectHotCornersOpenTheAboutBox(std::initializer_list<Corner> corners, TKnob& knob, TGlyphSwitch* offSwitch) {
    Form& panel = *editor->Form();
    for (Corner c : corners) {
      headless::Press(window, c.x, c.y, c.button);
      headless::Release(window, c.button);
      EXPECT_EQ(panel.FAboutForm != nullptr, c.opens) << c.x << "," << c.y;
      if (panel.FAboutForm) {
        headless::Window* about = headless::LastPopup();
        ASSERT_NE(about, nullptr);
        const int before = knob.Value();
        headless::KeyDown(window, VK_UP);
        Drag(knob, 6);
        if (offSwitch) ClickOn(*offSwitch);
        EXPECT_EQ(knob.Value(), before);
        if (offSwitch) {
          EXPECT_FALSE(offSwitch->State());
        }
        headless::Click(about, 170, 170);
        EXPECT_EQ(panel.FAboutForm, nullptr);
        EXPECT_EQ(headless::LastPopup(), nullptr);
      }
    }
    const int before = knob.Value();
    Drag(knob, 2);
    EXPECT_EQ(knob.Value(), before + 1);
  }

  Editor* editor = nullptr;
  headless::Window* window = nullptr;
};
