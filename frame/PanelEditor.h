// The editor bridge every effect's editor follows: it reports the panel's rectangle, creates
// the panel inside the host's window on the first open and frees it on the last close, brings
// the panel's controls in line with the effect's stored values, and feeds the meters on the
// host's idle. Each editor adds only its panel's setters and meters.
#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

#include "Application.h"
#include "EditorBridge.h"
#include "Relaxed.h"
#include "UiThread.h"

// Panels with a program display keep an update counter that stops moving knobs from dropping
// the preset selection while the editor or a preset load moves them.
template <class Panel, class = void>
struct HasUpdateCount : std::false_type {};
template <class Panel>
struct HasUpdateCount<Panel, std::void_t<decltype(std::declval<Panel&>().FUpdateCount)>> : std::true_type {};

template <class Effect, class Panel>
class PanelEditor : public EditorBridge {
 public:
  PanelEditor(Effect* owner, int16_t width, int16_t height)
      : EditorBridge(owner), FWidth(width), FHeight(height) {
    owner->SetBridge(this);
  }
  // Destroying the editor (with its effect) also removes an open panel.
  ~PanelEditor() override {
    FForm.reset();
    FOpenCount = 0;
    FParentWindow = nullptr;
  }

  // The rectangle lives in the editor, so the host's pointer stays valid.
  intptr_t getRect(ERect** rect) override {
    MarkUiThread();
    FRect = ERect{0, 0, FHeight, FWidth};
    if (rect) *rect = &FRect;
    return 1;
  }

  // Answers 0 when no panel could be made (no window of the host's, no display, a window that
  // does not exist), so the host knows; nothing then changes, and a later open tries again.
  intptr_t open(void* parentWindow) override {
    MarkUiThread();
    if (!parentWindow) return 0;
    FParentWindow = parentWindow;
    if (++FOpenCount == 1) {
      FForm = std::make_unique<Panel>(parentWindow);
      FForm->SetBounds(0, 0, FWidth, FHeight);
      if (!FForm->EnsureWindow()) {
        FForm.reset();
        FOpenCount = 0;
        FParentWindow = nullptr;
        return 0;
      }
      FForm->FEffect = Owner();
      PanelCreated(*FForm);
    }
    RefreshPanel();
    if (FForm) FForm->Show();
    return 1;
  }

  // A close without an open before it changes nothing.
  void close() override {
    MarkUiThread();
    if (FOpenCount == 0) return;
    if (--FOpenCount == 0) {
      // A panel closed under the user's hand ends the edits the hand began.
      if (Owner()) Owner()->EndEdits();
      FForm.reset();
      FParentWindow = nullptr;
    }
  }

  // Performs a refresh asked for from another thread, feeds the meters when the audio thread
  // published new values, then delivers the panel's window events and paints what changed.
  void idle() override {
    MarkUiThread();
    if (FRefreshPending.exchange(false)) RefreshPanel();
    EditorBridge::idle();
    if (FForm) Application::ProcessMessages();
  }

  void update() override {
    if (FForm) FeedMeters(*FForm);
  }

  // On the user-interface thread the controls move at once; any other thread only marks the
  // refresh, which the next idle performs, so the audio thread never touches a control.
  void RefreshPanel() override {
    if (!OnUiThread()) {
      FRefreshPending = true;
      return;
    }
    if (!FForm || !Owner()) return;
    BeginPanelUpdate();
    CallSetters(*FForm);
    EndPanelUpdate();
  }

  void BeginPresetLoad() override {
    if (OnUiThread()) BeginPanelUpdate();
  }
  void EndPresetLoad() override {
    if (OnUiThread()) EndPanelUpdate();
  }

  Effect* Owner() const { return static_cast<Effect*>(effect); }
  Panel* Form() const { return FForm.get(); }
  int32_t OpenCount() const { return FOpenCount; }
  void* ParentWindow() const { return FParentWindow; }

 protected:
  // What differs between the editors: the panel's setters in their order, the meters, and what
  // a new panel needs before its first refresh.
  virtual void CallSetters(Panel& panel) = 0;
  virtual void FeedMeters(Panel& panel) = 0;
  virtual void PanelCreated(Panel& /*panel*/) {}

 private:
  void BeginPanelUpdate() {
    if constexpr (HasUpdateCount<Panel>::value)
      if (FForm) ++FForm->FUpdateCount;
  }
  void EndPanelUpdate() {
    if constexpr (HasUpdateCount<Panel>::value)
      if (FForm) --FForm->FUpdateCount;
  }

  int32_t FOpenCount = 0;
  ERect FRect{};
  std::unique_ptr<Panel> FForm;
  void* FParentWindow = nullptr;
  const int16_t FWidth;
  const int16_t FHeight;
  Relaxed<bool> FRefreshPending{false};
};
