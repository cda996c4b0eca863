// The control tree's behaviour: parenting, bounds and alignment, invalidation, the default
// message handling, windowless painting and the window device context.
#include "Controls.h"

#include <algorithm>

#include "Forms.h"

// ---- TControl ----

TControl::TControl() = default;

TControl::~TControl() { SetParent(nullptr); }

// Detaches from the old parent first, then attaches to the new one, so moving between parents
// destroys the window tree and builds it again. Only the parent link changes; neither side takes
// ownership.
void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  // A control cannot sit inside itself.
  for (const TControl* p = parent; p; p = p->FParent)
    if (p == this) return;
  if (FParent) {
    TWinControl* old = FParent;
    // Must run while FParent is still set, because ParentForm finds the form by climbing the
    // parent links.
    if (TForm* form = ParentForm()) form->Forget(this);
    if (IsWindowed()) static_cast<TWinControl*>(this)->DestroyHandleTree();
    old->InvalidateRect(BoundsRect());
    auto& list = old->FControls;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    FParent = nullptr;
    // Asked through the old parent, since this control no longer has a path to the form.
    if (TForm* form = old->ParentForm()) form->LayoutChanged();
  }
  if (parent) {
    FParent = parent;
    parent->FControls.push_back(this);
    // Sizing comes before the window is created, so WMCreate already sees the final bounds and no
    // WMSize is sent for this step.
    if (FAlign == alClient) SetBounds(0, 0, parent->ClientWidth(), parent->ClientHeight());
    if (TForm* form = ParentForm()) form->LayoutChanged();
    if (IsWindowed()) {
      auto* self = static_cast<TWinControl*>(this);
      if (parent->HandleAllocated()) self->CreateHandleTree();
      self->Invalidate();
    }
    parent->InvalidateRect(BoundsRect());
  }
}

// Climbs to the root and answers nullptr when that root is not a form, as in a detached subtree.
// The same happens once a form's destruction has reached ~TWinControl, where the cast no longer
// finds a TForm.
TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->FParent) c = c->FParent;
  return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::SetBounds(int left, int top, int width, int height) {
  width = std::max(0, width);
  height = std::max(0, height);
  // Unchanged bounds cause no repaint, layout change or WMSize. Negative sizes have become 0 by
  // now, so asking for width -5 on a control of width 0 counts as unchanged.
  if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
  const TRect old = BoundsRect();
  FLeft = left;
  FTop = top;
  FWidth = width;
  FHeight = height;
  BoundsChanged(old);
}

void TControl::BoundsChanged(const TRect& old) {
  if (FParent) {
    FParent->InvalidateRect(old);
    FParent->InvalidateRect(BoundsRect());
  }
}

void TControl::SetAlign(TAlign align) {
  FAlign = align;
  if (align == alClient && FParent) SetBounds(0, 0, FParent->ClientWidth(), FParent->ClientHeight());
}

void TControl::SetVisible(bool visible) {
  if (visible == FVisible) return;
  FVisible = visible;
  if (TForm* form = ParentForm()) {
    form->LayoutChanged();
    if (!visible) form->Forget(this);
  }
  if (FParent) FParent->InvalidateRect(BoundsRect());
  if (visible) Invalidate();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->FParent)
    if (!c->FVisible) return false;
  return true;
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == FEnabled) return;
  FEnabled = enabled;
  CMEnabledChanged();
}

bool TControl::EffectivelyEnabled() const {
  for (const TControl* c = this; c; c = c->FParent)
    if (!c->FEnabled) return false;
  return true;
}

// Adds the offset of each control below the root but not the root's own, so the result is relative
// to the form and not the screen. For a control at (10, 5) in a panel at (20, 30), point (1, 1)
// becomes (31, 36).
TPoint TControl::ClientToForm(TPoint p) const {
  for (const TControl* c = this; c->FParent; c = c->FParent) {
    p.X += c->FLeft;
    p.Y += c->FTop;
  }
  return p;
}

TPoint TControl::FormToClient(TPoint p) const {
  const TPoint o = ClientToForm(TPoint{});
  return TPoint{p.X - o.X, p.Y - o.Y};
}

void TControl::Invalidate() {
  if (FParent) FParent->InvalidateRect(BoundsRect());
}

void TControl::Update() {
  if (FParent) FParent->Update();
}

bool TControl::MouseCapture() const {
  const TForm* form = ParentForm();
  return form && form->FCapture == this;
}

void TControl::SetMouseCapture(bool capture) {
  if (TForm* form = ParentForm()) {
    if (capture)
      form->FCapture = this;
    else if (form->FCapture == this)
      form->FCapture = nullptr;
  }
}

// The count lives in the form and is shared by its controls: only the step from 0 to 1 hides the
// pointer, and only the step back to 0 in ShowPointer shows it.
void TControl::HidePointer() {
  if (TForm* form = ParentForm()) {
    if (form->FPointerHidden++ == 0) gui::platform::SetPointerVisible(form->FWindow, false);
  }
}

void TControl::ShowPointer() {
  if (TForm* form = ParentForm()) {
    // A surplus call at 0 changes nothing, so it cannot cancel a later HidePointer.
    if (form->FPointerHidden > 0 && --form->FPointerHidden == 0)
      gui::platform::SetPointerVisible(form->FWindow, true);
  }
}

void TControl::SetPointerPos(TPoint client) {
  if (TForm* form = ParentForm()) gui::platform::WarpPointer(form->FWindow, ClientToForm(client));
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::CMEnabledChanged() { Invalidate(); }

void TControl::CMFocusChanged(TWinControl*) {}

// ---- TGraphicControl ----

void TGraphicControl::Invalidate() {
  if (Parent()) Parent()->InvalidateRect(BoundsRect());
}

void TGraphicControl::Update() {
  if (Parent()) Parent()->Update();
}

// The canvas belongs to the caller and lasts only for this call, so the pointer goes back to the
// idle canvas as soon as Paint returns.
void TGraphicControl::PaintOn(TCanvas& canvas) {
  FCanvas = &canvas;
  Paint();
  FCanvas = &FIdleCanvas;
}

// ---- TWinControl ----

TWinControl::TWinControl() = default;

TWinControl::~TWinControl() {
  // Leave the parent while still a window, so that the window is destroyed as such.
  SetParent(nullptr);
  // Children that outlive their parent are left without one.
  while (!FControls.empty()) FControls.back()->SetParent(nullptr);
}

void TWinControl::SetColor(TColor colour) {
  if (colour == FColor) return;
  FColor = colour;
  Invalidate();
}

void TWinControl::SetWindowShape(const TWindowShape& shape) {
  if (shape == FShape) return;
  FShape = shape;
  if (TForm* form = ParentForm()) form->LayoutChanged();
  if (Parent()) Parent()->InvalidateRect(BoundsRect());
  Invalidate();
}

bool TWinControl::CanFocus() const { return Showing() && EffectivelyEnabled() && ParentForm(); }

void TWinControl::SetFocus() {
  if (TForm* form = ParentForm()) {
    // A form can take the keyboard focus but is never made its own active control.
    if (form != this) form->SetActiveControl(this);
    if (form->Showing() && form->FWindow) gui::platform::RequestKeyboardFocus(form->FWindow);
  }
}

bool TWinControl::Focused() const {
  const TForm* form = ParentForm();
  return form && form->ActiveControl() == this;
}

void TWinControl::Invalidate() { InvalidateRect(ClientRect()); }

// Pending damage is a single rectangle in client coordinates, grown until the window is painted;
// parts outside the client area are dropped.
void TWinControl::InvalidateRect(const TRect& rect) {
  FUpdateRect = FUpdateRect.Union(rect.Intersect(ClientRect()));
}

void TWinControl::Update() {
  TForm* form = ParentForm();
  if (!form || !FHandle || FUpdateRect.IsEmpty()) return;
  form->PaintWindow(this);
  form->PresentArea(form->FPresentRect);
  // Emptied once shown, so that the next Update does not present this area again.
  form->FPresentRect = TRect{};
}

bool TWinControl::WMEraseBkgnd(TCanvas& dc) {
  dc.Brush.Color = FColor;
  dc.FillRect(dc.ClipRect());
  return true;
}

void TWinControl::WMPaint(TCanvas& dc) { PaintControls(dc); }

bool TWinControl::CNKeyDown(Word key, TShiftState shift) {
  // KeyDown may change the key through its reference, but the change stays in this copy, and the
  // key counts as handled whatever the handler did.
  Word k = key;
  KeyDown(k, shift);
  return true;
}

void TWinControl::KeyDown(Word& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

// Paints in list order, so later children cover earlier ones. Windowed children are skipped
// because they paint themselves.
void TWinControl::PaintControls(TCanvas& dc) {
  const TRect clip = dc.ClipRect();
  for (TControl* c : FControls) {
    if (c->IsWindowed() || !c->Visible()) continue;
    if (c->BoundsRect().Intersect(clip).IsEmpty()) continue;
    TCanvas canvas = dc.Narrowed(c->BoundsRect());
    // The cast relies on every windowless child being a TGraphicControl; a class derived straight
    // from TControl must not be placed here.
    static_cast<TGraphicControl*>(c)->PaintOn(canvas);
  }
}

// A plain move repaints but sends no WMSize and leaves the children alone. On a resize WMSize runs
// before Realign, so its handler still sees alClient children at their former size.
void TWinControl::BoundsChanged(const TRect& old) {
  if (TForm* form = ParentForm()) form->LayoutChanged();
  if (Parent()) Parent()->InvalidateRect(old);
  Invalidate();
  if (old.Width() != Width() || old.Height() != Height()) {
    if (FHandle) WMSize();
    Realign();
  }
}

// Resizing a windowed child runs its own BoundsChanged, so a new size travels down through nested
// alClient controls.
void TWinControl::Realign() {
  for (TControl* c : FControls)
    if (c->Align() == alClient) c->SetBounds(0, 0, ClientWidth(), ClientHeight());
}

// Parents are created before their children. FHandle is set before WMCreate, so a windowed child
// added inside that handler gets its window at once, and the loop below then passes over it.
void TWinControl::CreateHandleTree() {
  if (FHandle) return;
  FHandle = true;
  FUpdateRect = ClientRect();
  WMCreate();
  for (TControl* c : FControls)
    if (c->IsWindowed()) static_cast<TWinControl*>(c)->CreateHandleTree();
}

// The reverse order of creation: child windows go first, and HandleAllocated still answers true
// during WMDestroy.
void TWinControl::DestroyHandleTree() {
  if (!FHandle) return;
  for (TControl* c : FControls)
    if (c->IsWindowed()) static_cast<TWinControl*>(c)->DestroyHandleTree();
  WMDestroy();
  FHandle = false;
}

// ---- TCustomControl ----

void TCustomControl::WMPaint(TCanvas& dc) {
  FCanvas = &dc;
  Paint();
  FCanvas = &FIdleCanvas;
  PaintControls(dc);
}

// ---- TWindowDC ----

TWindowDC::TWindowDC(TWinControl& control) : FControl(control) {
  TForm* form = control.ParentForm();
  // Returning here leaves FCanvas without pixels, so drawing on it does nothing and the destructor
  // presents nothing.
  if (!form || !control.HandleAllocated() || !control.Showing()) return;
  // The owner map decides which pixels the window may draw on, so a stale one is rebuilt before
  // the surface is used.
  if (form->FMapDirty) form->RebuildOwnerMap();
  const TPoint o = control.ClientToForm(TPoint{});
  FCanvas = TCanvas(form->SurfaceFor(&control), o, control.ClientRect().Offset(o.X, o.Y));
}

// Presents the whole client area, however little was drawn, at the position the control has now.
TWindowDC::~TWindowDC() {
  TForm* form = FControl.ParentForm();
  if (!form || !FCanvas.Valid()) return;
  const TPoint o = FControl.ClientToForm(TPoint{});
  form->PresentArea(FControl.ClientRect().Offset(o.X, o.Y));
}
