// An effect and its editor as a host and a user meet them, without a window system: the panel
// opened inside a fake host window, and a hand on its controls through the headless backend.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "Bitmap.h"
#include "Controls.h"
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

  Editor* editor = nullptr;
  headless::Window* window = nullptr;
};
