// One effect's LV2 UI: its stand-in effect and editor bound to PortUi, and the descriptor that
// an LV2 host finds through lv2ui_descriptor. FX_LV2_UI_ENTRY(Traits) defines that entry;
// Traits names the effect (Effect), its editor (Editor), the UI's URI (kUri), the control
// and meter ports (Ports()) and how a meter port's value reaches the effect (SetMeter).
#pragma once

#include <cstring>
#include <memory>

#include "PortUi.h"

template <class Traits>
class PanelUi final : public PortUi {
 public:
  using Effect = typename Traits::Effect;
  using Editor = typename Traits::Editor;

  PanelUi(LV2UI_Write_Function write, LV2UI_Controller controller, const HostFeatures& host)
      : PortUi(write, controller, host, Traits::Ports()) {
    auto* effect = new Effect(&PortUi::HostCallback);
    Adopt(effect);
    AttachVstEditor(*effect);  // the panel's editor, as the VST 2 entry attaches it
  }

  static const LV2UI_Descriptor* Descriptor() {
    static const LV2UI_Descriptor descriptor = {Traits::kUri, Instantiate, Cleanup, PortEventEntry,
                                                ExtensionData};
    return &descriptor;
  }

 protected:
  void* PanelWindow() const override {
    const auto* editor = static_cast<const Editor*>(StandIn()->getEditor());
    return editor && editor->Form() ? editor->Form()->Handle() : nullptr;
  }
  void SetMeter(uint32_t port, float value) override {
    Traits::SetMeter(static_cast<Effect&>(*StandIn()), port, value);
  }

 private:
  // No exception crosses the host's calls; a UI that cannot open is no UI.
  static LV2UI_Handle Instantiate(const LV2UI_Descriptor* /*descriptor*/, const char* /*pluginUri*/,
                                  const char* /*bundlePath*/, LV2UI_Write_Function write,
                                  LV2UI_Controller controller, LV2UI_Widget* widget,
                                  const LV2_Feature* const* features) noexcept {
    try {
      auto ui = std::make_unique<PanelUi>(write, controller, HostFeatures::From(features));
      if (!ui->Open(widget)) return nullptr;
      return ui.release();
    } catch (...) {
      return nullptr;
    }
  }
  static void Cleanup(LV2UI_Handle handle) noexcept { delete static_cast<PanelUi*>(handle); }
  static void PortEventEntry(LV2UI_Handle handle, uint32_t port, uint32_t size, uint32_t format,
                             const void* buffer) noexcept {
    try {
      if (handle) static_cast<PanelUi*>(handle)->PortEvent(port, size, format, buffer);
    } catch (...) {
    }
  }
  static int IdleEntry(LV2UI_Handle handle) noexcept {
    try {
      return handle ? static_cast<PanelUi*>(handle)->Idle() : 1;
    } catch (...) {
      return 0;
    }
  }
  static const void* ExtensionData(const char* uri) noexcept {
    static const LV2UI_Idle_Interface idle = {IdleEntry};
    if (uri && std::strcmp(uri, LV2_UI__idleInterface) == 0) return &idle;
    return nullptr;
  }
};

#define FX_LV2_UI_ENTRY(Traits)                                                              \
  extern "C" __attribute__((visibility("default"))) const LV2UI_Descriptor* lv2ui_descriptor( \
      uint32_t index) {                                                                       \
    return index == 0 ? PanelUi<Traits>::Descriptor() : nullptr;                              \
  }
