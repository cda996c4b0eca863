// The control tree: TControl (position, visibility, enabled state, mouse events),
// TGraphicControl (windowless, drawn on its parent's surface), TWinControl (a window of its
// own: children, shape, focus, keys and the messages it answers) and TCustomControl (a
// window with a Paint of its own). Forms (Forms.h) are the roots.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Canvas.h"
#include "GuiTypes.h"
#include "Region.h"

class TForm;
class TWinControl;

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;

// How a control takes part in the platform's mouse handling.
using TControlStyle = uint32_t;
constexpr TControlStyle csCaptureMouse = 1u << 0;  // a left press captures the mouse
constexpr TControlStyle csClickEvents = 1u << 1;   // a press and release inside make a click
constexpr TControlStyle csDoubleClicks = 1u << 2;  // the second press of a double click is DblClick
constexpr TControlStyle csOpaque = 1u << 3;        // paints its whole area itself
constexpr TControlStyle csReflector = 1u << 4;     // answers reflected (CN_) messages
constexpr TControlStyle csDesignInteractive = 1u << 5;
constexpr TControlStyle csAcceptsControls = 1u << 6;

enum class TAlign { alNone, alClient };
constexpr TAlign alClient = TAlign::alClient;
constexpr TAlign alNone = TAlign::alNone;

class TControl : public TObject {
 public:
  TControl();
  ~TControl() override;
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  TWinControl* Parent() const { return FParent; }
  // Puts the control on top of the parent's children; nullptr takes it out of the tree.
  void SetParent(TWinControl* parent);
  TForm* ParentForm() const;

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
  void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
  void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
  void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
  virtual void SetBounds(int left, int top, int width, int height);
  TRect BoundsRect() const { return TRect::FromSize(FLeft, FTop, FWidth, FHeight); }
  TRect ClientRect() const { return TRect{0, 0, FWidth, FHeight}; }
  int ClientWidth() const { return FWidth; }
  int ClientHeight() const { return FHeight; }

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign align);

  bool Visible() const { return FVisible; }
  void SetVisible(bool visible);
  // Visible itself and every parent up to the form.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool enabled);
  // Enabled itself and every parent.
  bool EffectivelyEnabled() const;

  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle style) { FControlStyle = style; }
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& hint) { FHint = hint; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool on) { FShowHint = on; }

  // Points between the control's client coordinates and its form's.
  TPoint ClientToForm(TPoint p) const;
  TPoint FormToClient(TPoint p) const;

  // Asks for the control's area to be painted at the next message processing.
  virtual void Invalidate();
  // Paints what is invalid now.
  virtual void Update();
  void Repaint() {
    Invalidate();
    Update();
  }

  bool MouseCapture() const;
  void SetMouseCapture(bool capture);
  // The pointer over the control's form: hidden and shown in pairs, and placed at a point of
  // the control's client area.
  void HidePointer();
  void ShowPointer();
  void SetPointerPos(TPoint client);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;

  virtual bool IsWindowed() const { return false; }

 protected:
  friend class TWinControl;
  friend class TForm;

  // Input, in the platform's order (TForm delivers it): a left press captures the mouse when
  // csCaptureMouse is set and begins a click when csClickEvents is set (not the second press
  // of a double click, which reaches DblClick only with csDoubleClicks); the left release ends
  // the capture and runs Click when a click was begun and the pointer is inside the control.
  // Each default calls the matching event.
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  // Notices (CM_ messages): the enabled state changed (the default repaints the control);
  // the form's active control changed, sent to every control of the form.
  virtual void CMEnabledChanged();
  virtual void CMFocusChanged(TWinControl* activeControl);

  // Called after the bounds changed, with the former ones.
  virtual void BoundsChanged(const TRect& old);

 private:
  TWinControl* FParent = nullptr;
  int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TAlign FAlign = alNone;
  bool FVisible = true;
  bool FEnabled = true;
  TControlStyle FControlStyle = 0;
  std::string FHint;
  bool FShowHint = false;
  bool FClicked = false;  // a click has begun with a left press
};

class TGraphicControl : public TControl {
 public:
  // While Paint runs, the part of the parent's surface under the control.
  TCanvas& Canvas() { return *FCanvas; }
  void Invalidate() override;
  void Update() override;

 protected:
  virtual void Paint() {}

 private:
  friend class TWinControl;
  void PaintOn(TCanvas& canvas);
  TCanvas FIdleCanvas;  // draws nothing; Canvas() outside Paint
  TCanvas* FCanvas = &FIdleCanvas;
};

class TWinControl : public TControl {
 public:
  TWinControl();
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int index) const { return FControls[static_cast<size_t>(index)]; }

  // The control's window exists: it is part of a form whose window exists.
  bool HandleAllocated() const { return FHandle; }

  TColor Color() const { return FColor; }
  void SetColor(TColor colour);
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool on) { FTabStop = on; }
  int TabOrder() const { return FTabOrder; }
  void SetTabOrder(int order) { FTabOrder = order; }

  // The window's shape: drawing and input happen only inside it.
  const TWindowShape& WindowShape() const { return FShape; }
  void SetWindowShape(const TWindowShape& shape);

  bool CanFocus() const;
  // Makes the control its form's active control.
  void SetFocus();
  bool Focused() const;

  void Invalidate() override;
  // Adds a rectangle of the client area to what is invalid.
  void InvalidateRect(const TRect& rect);
  // Paints this window's invalid area now (not its child windows'), and shows it.
  void Update() override;
  bool IsWindowed() const override { return true; }

  TKeyEvent OnKeyDown;

 protected:
  friend class TForm;
  friend class TControl;
  friend class TWindowDC;

  // Messages, named after the platform's, with their default handling.
  virtual void WMCreate() {}   // the window now exists
  virtual void WMDestroy() {}  // the window goes away
  virtual void WMSize() {}     // the size changed (after the bounds are set)
  // Erases the invalid area before painting; answers true when the erase is handled. The
  // default fills it with Color.
  virtual bool WMEraseBkgnd(TCanvas& dc);
  // Paints the invalid area through dc (clipped to it and to the window's visible pixels).
  // The default paints the windowless children.
  virtual void WMPaint(TCanvas& dc);
  virtual void WMSetFocus() {}
  virtual void WMKillFocus() {}
  // The key press reflected to the focused control; answers true when handled. The default
  // passes the key on to KeyDown.
  virtual bool CNKeyDown(Word key, TShiftState shift);
  virtual void KeyDown(Word& key, TShiftState shift);

  void PaintControls(TCanvas& dc);
  void BoundsChanged(const TRect& old) override;

 private:
  void Realign();
  void CreateHandleTree();
  void DestroyHandleTree();

  std::vector<TControl*> FControls;
  bool FHandle = false;
  TColor FColor = clBtnFace;
  bool FTabStop = false;
  int FTabOrder = -1;
  TWindowShape FShape;
  TRect FUpdateRect;  // client coordinates
};

class TCustomControl : public TWinControl {
 public:
  // While Paint runs, the paint canvas; otherwise one that draws nothing.
  TCanvas& Canvas() { return *FCanvas; }

 protected:
  virtual void Paint() {}
  // Runs Paint with Canvas bound to dc, then paints the windowless children.
  void WMPaint(TCanvas& dc) override;

 private:
  TCanvas FIdleCanvas;
  TCanvas* FCanvas = &FIdleCanvas;
};

// A device context for a window outside its paint: draws at once on the window's visible
// pixels, and shows what was drawn when released (destroyed). Draws nothing while the window
// does not exist.
class TWindowDC {
 public:
  explicit TWindowDC(TWinControl& control);
  ~TWindowDC();
  TWindowDC(const TWindowDC&) = delete;
  TWindowDC& operator=(const TWindowDC&) = delete;
  TCanvas& Canvas() { return FCanvas; }

 private:
  TWinControl& FControl;
  TCanvas FCanvas;
};
