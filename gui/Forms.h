// TForm: the root of a control tree and its native window. A panel form is made as a child of
// the host's window; an about box is a top-level popup shown modally, which is a state (the
// other forms ignore input until it closes), never a nested event loop. All drawing goes into
// the form's own frame buffer, which the backend shows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Bitmap.h"
#include "Controls.h"
#include "Platform.h"

enum class TBorderStyle { bsNone, bsSingle };
constexpr TBorderStyle bsNone = TBorderStyle::bsNone;
constexpr TBorderStyle bsSingle = TBorderStyle::bsSingle;

enum class TPosition { poDesigned, poScreenCenter };
constexpr TPosition poDesigned = TPosition::poDesigned;
constexpr TPosition poScreenCenter = TPosition::poScreenCenter;

class TForm : public TCustomControl, private gui::WindowSink {
 public:
  // A top-level form (a popup once shown), hidden.
  TForm();
  // A form placed as a child of a foreign window (an X11 Window id or an HWND), hidden; its
  // window is made when it is first shown.
  explicit TForm(void* parentWindow);
  ~TForm() override;

  void* ParentWindow() const { return FParentWindow; }
  // The system's handle of the form's window once it exists, else nullptr.
  void* Handle() const;
  // Makes the form's window now, still hidden, where it has none yet (else it is made when
  // the form is first shown). False when the window system gives none: no display, or a
  // parent window that does not exist; the form then draws into its frame buffer unseen.
  bool EnsureWindow();

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& caption) { FCaption = caption; }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle style) { FBorderStyle = style; }
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition position) { FPosition = position; }
  void SetClientWidth(int width) { SetWidth(width); }
  void SetClientHeight(int height) { SetHeight(height); }

  // Makes the window if needed, paints the form and shows it.
  void Show();
  void Hide();
  // Hides the form; a modal form ends its modal showing (see ShowModal).
  void Close();
  // Shows the form modally and returns at once. Until it is closed, its owner ignores mouse
  // and key input (without an owner, every other form of the library does), while the panels
  // of other instances in the same host stay usable. onClosed runs from the message processing
  // after Close, when no handler of this form is running any more, so it may free the form.
  void ShowModal(std::function<void()> onClosed = {}, const TForm* owner = nullptr);
  bool Modal() const { return FModal; }
  // Whether input to this form is ignored because another form is shown modally.
  bool InputBlocked() const;

  TWinControl* ActiveControl() const { return FActiveControl; }
  // Makes the control the active one: the former one loses the focus, the new one gets it,
  // and every control of the form hears of the change (CMFocusChanged).
  void SetActiveControl(TWinControl* control);

  TNotifyEvent OnClose;

  // Paints every invalid area of the form's windows and shows the painted part.
  void PaintPending();
  // The frame buffer: what the form's window shows.
  gui::FrameView Frame() const;
  TColor FramePixel(int x, int y) const { return FFrame.Pixel(x, y) & 0xFFFFFFu; }
  const TBitmap& FrameBitmap() const { return FFrame; }

  // Every form alive, in the order of creation.
  static const std::vector<TForm*>& Forms();
  // Ends the modal showings that were closed: runs their onClosed.
  static void FinishClosedModals();

 protected:
  void BoundsChanged(const TRect& old) override;

 private:
  friend class TControl;
  friend class TWinControl;
  friend class TWindowDC;

  // WindowSink: what the backend delivers.
  void NativeMouseDown(int x, int y, TMouseButton button, TShiftState shift,
                       bool doubleClick) override;
  void NativeMouseMove(int x, int y, TShiftState shift) override;
  void NativeMouseUp(int x, int y, TMouseButton button, TShiftState shift) override;
  void NativeKeyDown(Word key, TShiftState shift) override;
  void NativeFocusIn() override;
  void NativeFocusOut() override;
  void NativeExpose(const TRect& area) override;
  void NativeCloseRequest() override;

  void CreateWindow();
  void DestroyWindow();
  void Register();
  // The window that owns each pixel, rebuilt after a layout change.
  void RebuildOwnerMap();
  void LayoutChanged() { FMapDirty = true; }
  TControl* ControlAt(int x, int y);
  TSurface SurfaceFor(const TWinControl* window);
  void PaintWindow(TWinControl* window);
  void PaintTree(TWinControl* window);
  void PresentArea(const TRect& area);
  // A control leaves the tree: forget every reference to it or its children.
  void Forget(TControl* control);
  void Broadcast(TWinControl* window, TWinControl* active);
  static void InvalidateTree(TWinControl* window);

  void* FParentWindow = nullptr;
  bool FChild = false;
  gui::platform::Window* FWindow = nullptr;
  std::string FCaption;
  TBorderStyle FBorderStyle = bsSingle;
  TPosition FPosition = poDesigned;
  bool FShown = false;

  TBitmap FFrame{0, 0, pf32bit};
  std::vector<const void*> FOwnerMap;
  bool FMapDirty = true;
  TRect FPresentRect;

  TWinControl* FActiveControl = nullptr;
  TControl* FCapture = nullptr;
  TControl* FDelivering = nullptr;  // the control an input is being delivered to
  int FPointerHidden = 0;

  bool FModal = false;
  const TForm* FModalOwner = nullptr;  // the form a modal showing blocks; nullptr: every other
  bool FCloseRequested = false;
  std::function<void()> FOnModalClosed;
};
