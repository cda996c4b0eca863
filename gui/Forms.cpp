// TForm: its native window, the frame buffer with the window ownership map, painting and
// presenting, input delivery in the platform's order, focus, and modal showing.
#include "Forms.h"

#include <algorithm>

namespace {

// Keeps a tree of controls, one native window and one shared frame buffer in step. Painting walks
// the tree from the form down, lets each window draw its pending rectangle, gathers the painted
// areas in FPresentRect and hands their bounding box to the backend. Input runs the other way: the
// capture, or else the ownership map, picks the target control. The map is rebuilt lazily, by the
// next paint or hit test that finds FMapDirty set. The list of live forms kept here is what modal
// blocking and the ending of modal showings search.
std::vector<TForm*>& Registry() {
  static std::vector<TForm*> forms;
  return forms;
}

// Climbs the parent links starting at the control itself, so a control counts as inside itself,
// and a null control is inside nothing. Forget relies on both.
bool IsInside(const TControl* control, const TControl* ancestor) {
  for (const TControl* c = control; c; c = c->Parent())
    if (c == ancestor) return true;
  return false;
}

}  // namespace

TForm::TForm() { Register(); }

TForm::TForm(void* parentWindow) : FParentWindow(parentWindow), FChild(true) {
  FBorderStyle = bsNone;
  Register();
}

void TForm::Register() {
  SetVisible(false);
  Registry().push_back(this);
}

TForm::~TForm() {
  auto& forms = Registry();
  // The form leaves the registry first, so the modal checks no longer find it while it is torn
  // down. The children are then detached from the last one back; the loop relies on each detaching
  // lowering ControlCount.
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  while (ControlCount() > 0) Controls(ControlCount() - 1)->SetParent(nullptr);
  DestroyWindow();
}

const std::vector<TForm*>& TForm::Forms() { return Registry(); }

void* TForm::Handle() const { return FWindow ? gui::platform::NativeHandle(FWindow) : nullptr; }

gui::FrameView TForm::Frame() const {
  gui::FrameView v;
  v.pixels = FFrame.Empty() ? nullptr : FFrame.ScanLine(0);
  v.width = FFrame.Width();
  v.height = FFrame.Height();
  // The stride equals the width, so it counts pixels and not bytes. An empty buffer is reported
  // with null pixels.
  v.stride = FFrame.Width();
  return v;
}

void TForm::CreateWindow() {
  if (FWindow) return;
  TRect bounds = BoundsRect();
  // Centring applies to top-level forms only. A form 400 wide on a screen 1920 wide gets its left
  // edge at (1920 - 400) / 2 = 760 from the screen's left.
  if (!FChild && FPosition == poScreenCenter) {
    const TRect screen = gui::platform::ScreenRect();
    bounds = TRect::FromSize(screen.Left + (screen.Width() - Width()) / 2,
                             screen.Top + (screen.Height() - Height()) / 2, Width(), Height());
  }
  FWindow = FChild ? gui::platform::CreateChild(FParentWindow, bounds, this)
                   : gui::platform::CreatePopup(bounds, this);
  // Runs even when the backend gave no window, so that painting into the frame buffer still works;
  // PresentArea stops at the null FWindow.
  CreateHandleTree();
}

bool TForm::EnsureWindow() {
  CreateWindow();
  return FWindow != nullptr;
}

void TForm::DestroyWindow() {
  // A pointer still hidden must be made visible while the window it belongs to exists.
  if (FPointerHidden > 0 && FWindow) gui::platform::SetPointerVisible(FWindow, true);
  FPointerHidden = 0;
  if (HandleAllocated()) DestroyHandleTree();
  gui::platform::Destroy(FWindow);
  FWindow = nullptr;
}

void TForm::BoundsChanged(const TRect& old) {
  // A pure move skips this block, since the buffer and the map depend on the size alone.
  if (old.Width() != Width() || old.Height() != Height()) {
    FFrame.SetSize(Width(), Height());
    FFrame.Canvas().Brush.Color = Color();
    FFrame.Canvas().FillRect(ClientRect());
    FOwnerMap.assign(static_cast<size_t>(Width()) * static_cast<size_t>(Height()), nullptr);
    // The null entries just assigned are no valid owners, so the flag must be set with them: it
    // forces a rebuild before the map is read.
    FMapDirty = true;
    // A new frame buffer holds nothing of any window.
    InvalidateTree(this);
    if (HandleAllocated()) WMSize();
    for (int i = 0; i < ControlCount(); ++i)
      if (Controls(i)->Align() == alClient) Controls(i)->SetBounds(0, 0, Width(), Height());
  }
  if (FWindow) gui::platform::SetBounds(FWindow, BoundsRect());
}

void TForm::Show() {
  CreateWindow();
  SetVisible(true);
  // Must precede PaintPending, which returns at once while FShown is false. Painting before the
  // native window is made visible means the buffer is already filled when it appears.
  FShown = true;
  Invalidate();
  PaintPending();
  gui::platform::SetVisible(FWindow, true);
}

void TForm::Hide() {
  SetVisible(false);
  FShown = false;
  gui::platform::SetVisible(FWindow, false);
}

void TForm::Close() {
  Hide();
  // Only a request: FModal stays set, and the blocking with it, until FinishClosedModals runs.
  if (FModal) FCloseRequested = true;
  if (OnClose) OnClose(this);
}

void TForm::ShowModal(std::function<void()> onClosed, const TForm* owner) {
  FOnModalClosed = std::move(onClosed);
  FModal = true;
  FModalOwner = owner;
  FCloseRequested = false;
  // A press that opened the box must not leave a capture behind in the form it came from.
  for (TForm* form : Registry())
    if (form != this) form->FCapture = nullptr;
  Show();
}

// Searches the live forms on each call instead of keeping a flag, so a modal form that is
// destroyed stops blocking as soon as it has left the registry.
bool TForm::InputBlocked() const {
  for (const TForm* form : Registry())
    if (form != this && form->FModal && (!form->FModalOwner || form->FModalOwner == this)) return true;
  return false;
}

void TForm::FinishClosedModals() {
  // Each callback may free forms, so the registry is searched afresh every time.
  for (;;) {
    TForm* closed = nullptr;
    for (TForm* form : Registry())
      if (form->FModal && form->FCloseRequested) closed = form;
    if (!closed) return;
    // The modal state is reset and the callback moved into a local before the call, because the
    // callback may free this form or show it modally again. Clearing FModal also keeps the next
    // round from finding the same showing twice.
    closed->FModal = false;
    closed->FModalOwner = nullptr;
    closed->FCloseRequested = false;
    std::function<void()> done = std::move(closed->FOnModalClosed);
    closed->FOnModalClosed = nullptr;
    if (done) done();
  }
}

void TForm::SetActiveControl(TWinControl* control) {
  // The form itself is stored as null, the same as no active control; NativeKeyDown then sends
  // keys to the form.
  if (control == this) control = nullptr;
  if (control == FActiveControl) return;
  if (control && control->ParentForm() != this) return;
  TWinControl* old = FActiveControl;
  // Stored before the focus messages go out, so handlers that ask for the active control already
  // get the new one.
  FActiveControl = control;
  if (old) old->WMKillFocus();
  if (control) control->WMSetFocus();
  Broadcast(this, control);
}

void TForm::InvalidateTree(TWinControl* window) {
  window->Invalidate();
  for (int i = 0; i < window->ControlCount(); ++i)
    if (window->Controls(i)->IsWindowed()) InvalidateTree(static_cast<TWinControl*>(window->Controls(i)));
}

// Tells graphic controls too, but descends only into windowed ones. The window passed in is not
// told itself; active is null when no control has the focus.
void TForm::Broadcast(TWinControl* window, TWinControl* active) {
  for (int i = 0; i < window->ControlCount(); ++i) {
    TControl* c = window->Controls(i);
    c->CMFocusChanged(active);
    if (c->IsWindowed()) Broadcast(static_cast<TWinControl*>(c), active);
  }
}

// The whole subtree leaves with the control, so references to its descendants are dropped as well.
// Clearing FDelivering is how the mouse handlers learn that their target went away during a
// handler.
void TForm::Forget(TControl* control) {
  if (IsInside(FCapture, control)) FCapture = nullptr;
  if (IsInside(FDelivering, control)) FDelivering = nullptr;
  if (IsInside(FActiveControl, control)) FActiveControl = nullptr;
}

// ---- painting ----

void TForm::RebuildOwnerMap() {
  FMapDirty = false;
  const int w = Width(), h = Height();
  // Entries are always TWinControl pointers passed through void*, and read back as such.
  const TWinControl* self = this;
  // Every pixel starts as the form's own, so after a rebuild no entry is null and ControlAt can
  // follow it unchecked.
  FOwnerMap.assign(static_cast<size_t>(w) * static_cast<size_t>(h), static_cast<const void*>(self));
  // Children after their parent and later siblings above earlier ones, as windows stack; a
  // child takes only pixels its parent owns, so it is clipped by the parent's shape too.
  std::function<void(TWinControl*)> place = [&](TWinControl* parent) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
      TControl* c = parent->Controls(i);
      if (!c->IsWindowed() || !c->Visible()) continue;
      auto* win = static_cast<TWinControl*>(c);
      const TPoint o = win->ClientToForm(TPoint{});
      const TRect area = win->ClientRect().Offset(o.X, o.Y).Intersect(TRect{0, 0, w, h});
      for (int y = area.Top; y < area.Bottom; ++y) {
        for (int x = area.Left; x < area.Right; ++x) {
          const void*& owner = FOwnerMap[static_cast<size_t>(y) * w + x];
          const TWinControl* current = static_cast<const TWinControl*>(owner);
          // A pixel taken by an earlier sibling lies inside the parent and is given up to this
          // later one; a pixel owned by a window outside the parent is left alone.
          if (current != parent && !IsInside(current, parent)) continue;
          if (win->WindowShape().Contains(x - o.X, y - o.Y, win->Width(), win->Height()))
            owner = static_cast<const void*>(static_cast<const TWinControl*>(win));
        }
      }
      // Descends before the next sibling is placed, so that sibling also covers the children of
      // this one.
      place(win);
    }
  };
  place(this);
}

TSurface TForm::SurfaceFor(const TWinControl* window) {
  TSurface s;
  const gui::FrameView v = Frame();
  s.pixels = FFrame.Empty() ? nullptr : FFrame.ScanLine(0);
  s.width = v.width;
  s.height = v.height;
  s.stride = v.stride;
  s.ownerMap = FOwnerMap.empty() ? nullptr : FOwnerMap.data();
  s.owner = static_cast<const void*>(window);
  return s;
}

void TForm::PaintWindow(TWinControl* window) {
  const TRect update = window->FUpdateRect;
  // Cleared before the handlers run, so an Invalidate made while painting is kept for the next
  // pass.
  window->FUpdateRect = TRect{};
  if (update.IsEmpty() || !window->HandleAllocated() || !window->Showing()) return;
  if (FMapDirty) RebuildOwnerMap();
  const TPoint o = window->ClientToForm(TPoint{});
  // The update rectangle is in the window's coordinates: (0, 0, 5, 5) in a window at (10, 20)
  // becomes (10, 20, 15, 25) in the form.
  const TRect clip = update.Offset(o.X, o.Y).Intersect(ClientRect());
  if (clip.IsEmpty()) return;
  TCanvas dc(SurfaceFor(window), o, clip);
  window->WMEraseBkgnd(dc);
  window->WMPaint(dc);
  FPresentRect = FPresentRect.Union(clip);
}

void TForm::PaintTree(TWinControl* window) {
  PaintWindow(window);
  for (int i = 0; i < window->ControlCount(); ++i) {
    TControl* c = window->Controls(i);
    if (c->IsWindowed()) PaintTree(static_cast<TWinControl*>(c));
  }
}

void TForm::PaintPending() {
  if (!FShown || !HandleAllocated()) return;
  PaintTree(this);
  if (!FPresentRect.IsEmpty()) PresentArea(FPresentRect);
  FPresentRect = TRect{};
}

void TForm::PresentArea(const TRect& area) {
  const TRect clip = area.Intersect(ClientRect());
  if (clip.IsEmpty() || !FWindow || !FShown) return;
  gui::platform::Present(FWindow, Frame(), clip);
}

// ---- input ----

TControl* TForm::ControlAt(int x, int y) {
  if (!ClientRect().Contains(TPoint{x, y})) return nullptr;
  if (FMapDirty) RebuildOwnerMap();
  auto* window = const_cast<TWinControl*>(
      static_cast<const TWinControl*>(FOwnerMap[static_cast<size_t>(y) * Width() + x]));
  // A disabled window takes no input: its parent gets it, as the platform's hit test skips it.
  while (window != this && !window->EffectivelyEnabled()) window = window->Parent();
  const TPoint p = window->FormToClient(TPoint{x, y});
  // Graphic controls have no entries in the map, so they are found by their bounds within the
  // owning window, the last and topmost first.
  for (int i = window->ControlCount() - 1; i >= 0; --i) {
    TControl* c = window->Controls(i);
    if (c->IsWindowed() || !c->Visible() || !c->Enabled()) continue;
    if (c->BoundsRect().Contains(p)) return c;
  }
  return window;
}

void TForm::NativeMouseDown(int x, int y, TMouseButton button, TShiftState shift,
                            bool doubleClick) {
  if (InputBlocked()) return;
  TControl* target = FCapture ? FCapture : ControlAt(x, y);
  if (!target) return;
  const TPoint p = target->FormToClient(TPoint{x, y});
  FDelivering = target;
  if (button != mbLeft) {
    target->MouseDown(button, shift, p.X, p.Y);
  } else {
    const TControlStyle style = target->ControlStyle();
    if (style & csCaptureMouse) FCapture = target;
    if (!doubleClick) {
      // Arms the click that the release will deliver. The second press of a double click does not
      // arm it, so its release brings no further Click.
      if (style & csClickEvents) target->FClicked = true;
      target->MouseDown(button, shift, p.X, p.Y);
    } else {
      if ((style & csClickEvents) && (style & csDoubleClicks)) target->DblClick();
      // DblClick may have removed the target from the tree; Forget has then cleared FDelivering
      // and the press is not delivered.
      if (FDelivering == target) target->MouseDown(button, shift | ssDouble, p.X, p.Y);
    }
  }
  FDelivering = nullptr;
}

void TForm::NativeMouseMove(int x, int y, TShiftState shift) {
  if (InputBlocked()) return;
  TControl* target = FCapture ? FCapture : ControlAt(x, y);
  if (!target) return;
  const TPoint p = target->FormToClient(TPoint{x, y});
  target->MouseMove(shift, p.X, p.Y);
}

void TForm::NativeMouseUp(int x, int y, TMouseButton button, TShiftState shift) {
  TControl* target = FCapture ? FCapture : ControlAt(x, y);
  if (button == mbLeft) FCapture = nullptr;
  if (!target) return;
  const bool clicked = button == mbLeft && target->FClicked;
  if (button == mbLeft) target->FClicked = false;
  // Checked only after the capture and the armed click are dropped, so a release during a modal
  // showing still ends the press, though no handler hears of it.
  if (InputBlocked()) return;
  const TPoint p = target->FormToClient(TPoint{x, y});
  FDelivering = target;
  // A press dragged out of the control and released there gives MouseUp without Click.
  if (clicked && target->ClientRect().Contains(p)) target->Click();
  if (FDelivering == target) target->MouseUp(button, shift, p.X, p.Y);
  FDelivering = nullptr;
}

void TForm::NativeKeyDown(Word key, TShiftState shift) {
  if (InputBlocked()) return;
  TWinControl* target = FActiveControl;
  // Keys fall back to the form when the active control is hidden or disabled.
  if (!target || !target->Showing() || !target->EffectivelyEnabled()) target = this;
  target->CNKeyDown(key, shift);
}

void TForm::NativeFocusIn() {
  if (FActiveControl) FActiveControl->WMSetFocus();
}

void TForm::NativeFocusOut() {
  if (FActiveControl) FActiveControl->WMKillFocus();
}

// The buffer still holds what was last painted, so no paint handler needs to run.
void TForm::NativeExpose(const TRect& area) { PresentArea(area); }

void TForm::NativeCloseRequest() { Close(); }
