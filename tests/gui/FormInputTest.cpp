// Input through a form, as the headless backend injects it: hit testing with window shapes
// and disabled windows, capture, the click and double-click order, keys to the active control
// with the focus notices, and modal showing without a nested loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ExtCtrls.h"
#include "GuiTestSupport.h"

namespace {

using Log = std::vector<std::string>;

// A window that writes down every input and notice it receives.
class Recorder : public TCustomControl {
 public:
  Recorder(Log& log, std::string name, TControlStyle style) : log_(log), name_(std::move(name)) {
    SetControlStyle(style);
  }

 protected:
  void Note(const std::string& s) { log_.push_back(name_ + " " + s); }
  void Click() override { Note("click"); }
  void DblClick() override { Note("dblclick"); }
  void MouseDown(TMouseButton b, TShiftState s, int x, int y) override {
    Note(std::string(b == mbLeft ? "down" : "rdown") + ((s & ssDouble) ? "2" : "") + " " +
         std::to_string(x) + "," + std::to_string(y));
  }
  void MouseMove(TShiftState, int x, int y) override {
    Note("move " + std::to_string(x) + "," + std::to_string(y));
  }
  void MouseUp(TMouseButton, TShiftState, int x, int y) override {
    Note("up " + std::to_string(x) + "," + std::to_string(y));
  }
  bool CNKeyDown(Word key, TShiftState) override {
    Note("key " + std::to_string(key));
    return true;
  }
  void WMSetFocus() override { Note("setfocus"); }
  void WMKillFocus() override { Note("killfocus"); }
  void CMFocusChanged(TWinControl* active) override {
    Note(std::string("focuschanged ") + (active == this ? "me" : "other"));
  }

 private:
  Log& log_;
  std::string name_;
};

constexpr TControlStyle kButtonStyle = csCaptureMouse | csClickEvents;

struct InputTest : testing::Test {
  InputTest() : panel(100, 60) {
    background.SetParent(&panel.form);
    background.SetAlign(alClient);
    background.OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int x, int y) {
      log.push_back("background down " + std::to_string(x) + "," + std::to_string(y));
    };
  }
  Log log;
  guitest::Panel panel;
  TImage background;
};

}  // namespace

// Outside its elliptic shape a window is not there: a corner press reaches what lies beneath.
TEST_F(InputTest, EllipticShapeRefusesCornerPress) {
  Recorder knob(log, "knob", kButtonStyle);
  knob.SetParent(&panel.form);
  knob.SetBounds(10, 10, 44, 44);
  knob.SetWindowShape(TWindowShape::Ellipse(TRect{4, 4, 40, 40}));
  panel.Show();
  panel.Click(11, 11);
  panel.Click(32, 32);
  EXPECT_EQ(log, (Log{"background down 11,11", "knob down 22,22", "knob click", "knob up 22,22"}));
}

// A press captures the mouse: moves and the release outside still reach the window, and a
// release outside cancels the click.
TEST_F(InputTest, CaptureAndReleaseOutside) {
  Recorder button(log, "b", kButtonStyle);
  button.SetParent(&panel.form);
  button.SetBounds(20, 20, 10, 10);
  panel.Show();
  panel.Press(25, 25);
  panel.MoveTo(90, -5);
  panel.Release();
  panel.Click(5, 5);  // the capture has ended
  EXPECT_EQ(log, (Log{"b down 5,5", "b move 70,-25", "b up 70,-25", "background down 5,5"}));
}

// The platform's order: the second press of a double click begins no click, and reaches
// DblClick only for windows that ask for double clicks.
TEST_F(InputTest, DoubleClickOrder) {
  Recorder plain(log, "p", kButtonStyle);
  Recorder wants(log, "d", kButtonStyle | csDoubleClicks);
  plain.SetParent(&panel.form);
  wants.SetParent(&panel.form);
  plain.SetBounds(0, 0, 10, 10);
  wants.SetBounds(20, 0, 10, 10);
  panel.Show();
  panel.DoubleClick(5, 5);
  panel.DoubleClick(25, 5);
  EXPECT_EQ(log, (Log{"p down 5,5", "p click", "p up 5,5", "p down2 5,5", "p up 5,5",
                      "d down 5,5", "d click", "d up 5,5", "d dblclick", "d down2 5,5", "d up 5,5"}));
}

// A disabled window takes no input; its parent gets it, and a right press never clicks.
TEST_F(InputTest, DisabledWindowPassesInputToItsParent) {
  Recorder button(log, "b", kButtonStyle);
  button.SetParent(&panel.form);
  button.SetBounds(20, 20, 10, 10);
  button.SetEnabled(false);
  panel.Show();
  panel.Click(25, 25);
  button.SetEnabled(true);
  panel.Press(25, 25, mbRight);
  panel.Release(mbRight);
  EXPECT_EQ(log, (Log{"background down 25,25", "b rdown 5,5", "b up 5,5"}));
}

// Keys go to the active control; a change of it kills the old focus, sets the new one and is
// announced to every control of the form.
TEST_F(InputTest, KeysAndFocusNotices) {
  Recorder a(log, "a", 0), b(log, "b", 0);
  a.SetParent(&panel.form);
  b.SetParent(&panel.form);
  panel.Show();
  a.SetFocus();
  log.clear();
  b.SetFocus();
  panel.Key(VK_UP);
  EXPECT_EQ(panel.form.ActiveControl(), &b);
  EXPECT_EQ(log, (Log{"a killfocus", "b setfocus", "a focuschanged other", "b focuschanged me",
                      "b key 38"}));
}

// Showing modally returns at once; the panel ignores input until the box is closed, and the
// box may be freed by its closing callback from its own click handler.
TEST_F(InputTest, ModalShowingIsAStateNotALoop) {
  Recorder button(log, "b", kButtonStyle);
  button.SetParent(&panel.form);
  button.SetBounds(20, 20, 10, 10);
  panel.Show();

  auto about = std::make_unique<TForm>();
  about->SetPosition(poScreenCenter);
  about->SetBorderStyle(bsNone);
  about->SetBounds(0, 0, 34, 34);
  TImage picture;
  picture.SetParent(about.get());
  picture.SetAlign(alClient);
  picture.OnClick = [&](TObject*) { about->Close(); };
  bool closed = false;
  about->ShowModal([&] {
    closed = true;
    picture.SetParent(nullptr);
    about.reset();
  });
  headless::Window* box = headless::LastPopup();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->visible);
  EXPECT_EQ(box->bounds, TRect::FromSize((1920 - 34) / 2, (1080 - 34) / 2, 34, 34));

  panel.Click(25, 25);
  EXPECT_TRUE(log.empty());
  headless::Click(box, 5, 5);
  EXPECT_TRUE(closed);
  EXPECT_EQ(about, nullptr);
  EXPECT_EQ(headless::LastPopup(), nullptr);
  panel.Click(25, 25);
  EXPECT_EQ(log, (Log{"b down 5,5", "b click", "b up 5,5"}));
}

// A box shown modally for one panel blocks only that panel: the panel of another instance in
// the same host keeps answering.
TEST_F(InputTest, ModalShowingBlocksOnlyItsOwner) {
  Recorder button(log, "b", kButtonStyle);
  button.SetParent(&panel.form);
  button.SetBounds(20, 20, 10, 10);
  panel.Show();
  static int otherHost;
  TForm other(&otherHost);
  other.SetBounds(0, 0, 50, 50);
  Recorder second(log, "s", kButtonStyle);
  second.SetParent(&other);
  second.SetBounds(20, 20, 10, 10);
  other.Show();

  TForm about;
  about.SetBounds(0, 0, 34, 34);
  about.ShowModal({}, &panel.form);
  panel.Click(25, 25);
  EXPECT_TRUE(log.empty());
  headless::Click(headless::ChildOf(&otherHost), 25, 25);
  EXPECT_EQ(log, (Log{"s down 5,5", "s click", "s up 5,5"}));
  about.Close();
  TForm::FinishClosedModals();
  second.SetParent(nullptr);
}
