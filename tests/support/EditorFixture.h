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
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Bitmap.h"
#include "Controls.h"
#include "EffectFixture.h"
#include "GSwitch.h"
#include "Knob.h"
#include "Png.h"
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

  // A drag of two travel steps moves a knob of 200 steps by one value, which goes to the host
  // once, at the knob's index, as a fraction of 200, and is stored as sent.
  void ExpectADragSendsOnce(TKnob& knob, int32_t index) {
    const int before = knob.Value();
    this->host.Clear();
    Drag(knob, 2);
    ASSERT_EQ(knob.Value(), before + 1) << index;
    const float moved = static_cast<float>(before + 1) / 200.0f;
    EXPECT_EQ(this->host.Automations(), (Automations{{index, moved}})) << index;
    EXPECT_EQ(this->Get(index), moved) << index;
  }

  // Two clicks on a switch that is off turn it on and off again, and send 1, then 0, once each.
  void ExpectClicksSendOnce(TGlyphSwitch& toggle, int32_t index) {
    for (float expected : {1.0f, 0.0f}) {
      this->host.Clear();
      ClickOn(toggle);
      EXPECT_EQ(toggle.State(), expected == 1.0f);
      EXPECT_EQ(this->host.Automations(), (Automations{{index, expected}}));
      EXPECT_EQ(this->Get(index), expected);
    }
  }

  // A value the host sends for a knob's parameter: where the knob ends, what the host hears back
  // (a value on the knob's grid, or nothing when the knob stays), and what the effect keeps.
  void ExpectHostValue(TKnob& knob, int32_t index, float sent, int position, const Automations& back, float stored) {
    this->host.Clear();
    this->Set(index, sent);
    EXPECT_EQ(knob.Value(), position) << index << " " << sent;
    EXPECT_EQ(this->host.Automations(), back) << index << " " << sent;
    EXPECT_EQ(this->Get(index), stored) << index << " " << sent;
  }

  // The begin-edit, automation and end-edit requests the host received, as (opcode, index),
  // in order.
  using Requests = std::vector<std::pair<int32_t, int32_t>>;
  Requests EditRequests() const {
    Requests out;
    for (const HostCall& c : this->host.calls)
      if (c.opcode == audioMasterAutomate || c.opcode == audioMasterBeginEdit || c.opcode == audioMasterEndEdit)
        out.emplace_back(c.opcode, c.index);
    return out;
  }

  // A hold of a control (a drag of `pixels` on a knob, a click on anything else) tells the host
  // begin-edit for each of indices before the control sends anything, and end-edit for each
  // after the last value, once each.
  void ExpectAHoldBracketsItsEdits(TControl& control, const std::vector<int32_t>& indices, int pixels = 2) {
    this->host.Clear();
    if (auto* knob = dynamic_cast<TKnob*>(&control)) {
      Drag(*knob, pixels);
    } else {
      ClickOn(control);
    }
    const Requests got = EditRequests();
    const size_t n = indices.size();
    ASSERT_GT(got.size(), 2 * n) << "nothing sent between, for index " << *indices.begin();
    size_t k = 0;
    for (int32_t index : indices) {
      EXPECT_EQ(got[k], std::make_pair(int32_t{audioMasterBeginEdit}, index)) << k;
      EXPECT_EQ(got[got.size() - n + k], std::make_pair(int32_t{audioMasterEndEdit}, index)) << k;
      ++k;
    }
    for (size_t i = n; i < got.size() - n; ++i) EXPECT_EQ(got[i].first, audioMasterAutomate) << i;
  }

  // What the host hears of edits apart from the hand: a value it sends itself (the panel sends
  // the knob's grid value back as automation only), and a panel closed while a knob is held,
  // which lets go of it.
  void ExpectEditsOnlyWhileHeld(TKnob& knob, int32_t index) {
    this->host.Clear();
    this->Set(index, 0.123f);
    for (const auto& r : EditRequests()) EXPECT_EQ(r.first, audioMasterAutomate);

    this->host.Clear();
    const TPoint p = Centre(knob);
    headless::Press(window, p.X, p.Y);
    headless::MoveBy(window, 0, -2);
    Dispatch(this->effect, effEditClose);
    const Requests got = EditRequests();
    ASSERT_GE(got.size(), 3u);
    EXPECT_EQ(got.front(), std::make_pair(int32_t{audioMasterBeginEdit}, index));
    EXPECT_EQ(got.back(), std::make_pair(int32_t{audioMasterEndEdit}, index));
    EXPECT_EQ(this->host.CallsOf(audioMasterEndEdit).size(), 1u);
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

  // Pictures of the open panel as it stands (also three times magnified where asked) and of the
  // about box a click at aboutCorner opens, as <dir>/<name>_panel.png and the like.
  void WritePictures(const char* dir, const std::string& name, TPoint aboutCorner, bool magnified) {
    Form& panel = *editor->Form();
    std::system((std::string("mkdir -p ") + dir).c_str());
    EXPECT_TRUE(WritePng(std::string(dir) + "/" + name + "_panel.png", panel));
    if (magnified) {
      EXPECT_TRUE(
          WritePng(std::string(dir) + "/" + name + "_panel_x3.png", panel, TRect{0, 0, panel.Width(), panel.Height()}, 3));
    }
    headless::Click(window, aboutCorner.X, aboutCorner.Y);
    ASSERT_NE(panel.FAboutForm, nullptr);
    EXPECT_TRUE(WritePng(std::string(dir) + "/" + name + "_about.png", *panel.FAboutForm));
  }

  Editor* editor = nullptr;
  headless::Window* window = nullptr;
};
