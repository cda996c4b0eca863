// Painting a form: each window draws only on the pixels it owns (its shape, minus windows
// above it), invalidating one window paints and presents only its area, a window device
// context draws at once, and windows are created and destroyed with the form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExtCtrls.h"
#include "GuiTestSupport.h"

namespace {

// A window that fills itself with one colour and counts its paints and lifecycle messages.
class Filler : public TCustomControl {
 public:
  explicit Filler(TColor colour) : colour_(colour) {}
  int paints = 0;
  int creates = 0;
  int destroys = 0;
  TColor colour_;

 protected:
  bool WMEraseBkgnd(TCanvas&) override { return true; }
  void Paint() override {
    ++paints;
    Canvas().Brush.Color = colour_;
    Canvas().FillRect(ClientRect());
  }
  void WMCreate() override { ++creates; }
  void WMDestroy() override { ++destroys; }
};

constexpr TColor kForm = 0x404040;

}  // namespace

// A round window leaves the parent's pixels outside its shape alone, and a window above it
// keeps its own pixels.
TEST(FormPaint, WindowsDrawOnlyOnTheirOwnPixels) {
  guitest::Panel panel(60, 40, kForm);
  Filler round(0xAA0000), top(0x00AA00);
  round.SetParent(&panel.form);
  round.SetBounds(0, 0, 40, 40);
  round.SetWindowShape(TWindowShape::Ellipse(TRect{0, 0, 40, 40}));
  top.SetParent(&panel.form);
  top.SetBounds(30, 10, 20, 20);
  panel.Show();
  round.Repaint();
  EXPECT_EQ(panel.At(20, 20), 0xAA0000u);
  EXPECT_EQ(panel.At(1, 1), kForm);     // outside the ellipse
  EXPECT_EQ(panel.At(35, 20), 0x00AA00u);  // inside the ellipse's box, under the top window
  EXPECT_EQ(panel.At(55, 5), kForm);
}

// Invalidating one window repaints it alone and presents only its area; painting again
// without a change paints nothing.
TEST(FormPaint, OnlyTheInvalidWindowIsPaintedAndPresented) {
  guitest::Panel panel(60, 40, kForm);
  Filler a(0xAA0000), b(0x0000AA);
  a.SetParent(&panel.form);
  a.SetBounds(0, 0, 10, 10);
  b.SetParent(&panel.form);
  b.SetBounds(20, 0, 12, 8);
  panel.Show();
  const int presents = panel.window->presentCount;
  const long pixels = panel.window->presentedPixels;
  b.colour_ = 0x00AAAA;
  b.Invalidate();
  Application::ProcessMessages();
  Application::ProcessMessages();
  EXPECT_EQ(a.paints, 1);
  EXPECT_EQ(b.paints, 2);
  EXPECT_EQ(panel.window->presentCount, presents + 1);
  EXPECT_EQ(panel.window->presentedPixels - pixels, 12 * 8);
  EXPECT_EQ(panel.At(25, 5), 0x00AAAAu);
}

// A window device context draws straight away and shows the window's area when released.
TEST(FormPaint, WindowDCDrawsAtOnce) {
  guitest::Panel panel(30, 30, kForm);
  Filler a(0xAA0000);
  a.SetParent(&panel.form);
  a.SetBounds(5, 5, 10, 10);
  panel.Show();
  {
    TWindowDC dc(a);
    dc.Canvas().SetPixel(2, 3, clWhite);
  }
  EXPECT_EQ(panel.At(7, 8), clWhite);
  EXPECT_EQ(panel.window->lastPresented, TRect::FromSize(5, 5, 10, 10));
}

// Windows exist while they are part of a shown form; a background picture aligned to the
// client follows the form's size, under the windows.
TEST(FormPaint, WindowLifecycleAndClientAlignedPicture) {
  Filler a(0xAA0000);
  {
    guitest::Panel panel(20, 20, kForm);
    TImage picture;
    picture.SetParent(&panel.form);
    picture.SetAlign(alClient);
    picture.SetPicture(guitest::Solid(40, 30, 0x224466));
    a.SetParent(&panel.form);
    a.SetBounds(0, 0, 4, 4);
    EXPECT_EQ(a.creates, 0);
    panel.Show();
    EXPECT_EQ(a.creates, 1);
    panel.form.SetBounds(0, 0, 40, 30);
    EXPECT_EQ(picture.BoundsRect(), TRect::FromSize(0, 0, 40, 30));
    Application::ProcessMessages();
    EXPECT_EQ(panel.At(35, 25), 0x224466u);
    EXPECT_EQ(panel.At(2, 2), 0xAA0000u);
    EXPECT_EQ(panel.window->bounds, TRect::FromSize(0, 0, 40, 30));
    a.SetParent(nullptr);
    EXPECT_EQ(a.destroys, 1);
    Application::ProcessMessages();
    EXPECT_EQ(panel.At(2, 2), 0x224466u);
  }
  EXPECT_EQ(a.destroys, 1);
}
