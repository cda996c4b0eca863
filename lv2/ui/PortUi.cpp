// The write path, the touch notices and the port events between an LV2 host and a panel.
#include "PortUi.h"

#include <cstring>

#include "UiThread.h"

PortUi::PortUi(LV2UI_Write_Function write, LV2UI_Controller controller, const HostFeatures& host,
               UiPorts ports)
    : FWrite(write), FController(controller), FHost(host), FPorts(ports) {}

PortUi::~PortUi() {
  if (FEffect && FOpen) FEffect->getEditor()->close();
}

void PortUi::Adopt(AudioEffect* effect) {
  FEffect.reset(effect);
  // Only now does the callback speak for this UI: what the constructor set (its initial
  // values) is no user's edit.
  FEffect->getAeffect()->user = this;
}

bool PortUi::Open(LV2UI_Widget* widget) {
  AEffEditor* editor = FEffect ? FEffect->getEditor() : nullptr;
  if (!editor || !FHost.parent) return false;
  ERect* rect = nullptr;
  if (!editor->getRect(&rect) || !rect) return false;
  FFollowingHost = true;
  FOpen = editor->open(FHost.parent) != 0;  // no panel without a display or a usable parent
  FFollowingHost = false;
  void* window = FOpen ? PanelWindow() : nullptr;
  if (!window) return false;
  if (widget) *widget = window;
  if (FHost.resize && FHost.resize->ui_resize)
    FHost.resize->ui_resize(FHost.resize->handle, rect->right - rect->left, rect->bottom - rect->top);
  return true;
}

void PortUi::PortEvent(uint32_t port, uint32_t size, uint32_t format, const void* buffer) {
  // Control and meter ports come as one float (format 0); anything else is not ours.
  if (format != 0 || size != sizeof(float) || !buffer || !FEffect) return;
  float value;
  std::memcpy(&value, buffer, sizeof value);
  // Every UI call comes on the host's user-interface thread, so the panel may move at once.
  MarkUiThread();
  if (const Parameter* parameter = FPorts.ParameterAt(port)) {
    FFollowingHost = true;
    FEffect->setParameter(parameter->index, NormalisedValue(*parameter, value));
    FFollowingHost = false;
  } else if (const lv2port::MeterPort* meter = FPorts.MeterAt(port)) {
    // A value off the port's scale (or not a number) is taken at the nearer end (the low one).
    const float within = value > meter->minimum ? (value < meter->maximum ? value : meter->maximum) : meter->minimum;
    SetMeter(port, within);
    FEffect->getEditor()->postUpdate();
  }
}

int PortUi::Idle() {
  if (FEffect && FOpen) FEffect->getEditor()->idle();
  return 0;
}

void PortUi::Automate(int32_t parameter, float normalised) {
  if (FFollowingHost || !FWrite) return;
  const uint32_t port = FPorts.PortOf(parameter);
  if (port == lv2port::kNoPort) return;
  const float value = PrintedValue(*FPorts.ParameterAt(port), normalised);
  FWrite(FController, port, sizeof value, 0, &value);
}

bool PortUi::Touch(int32_t parameter, bool grabbed) {
  if (!FHost.touch || !FHost.touch->touch) return false;
  if (FFollowingHost) return true;
  const uint32_t port = FPorts.PortOf(parameter);
  if (port != lv2port::kNoPort) FHost.touch->touch(FHost.touch->handle, port, grabbed);
  return true;
}

intptr_t VSTCALLBACK PortUi::HostCallback(AEffect* effect, int32_t opcode, int32_t index,
                                          intptr_t /*value*/, void* /*ptr*/, float opt) {
  // The effect's first question: the version of the interface its host speaks.
  constexpr intptr_t kHostVersion = 2400;
  if (opcode == audioMasterVersion) return kHostVersion;
  auto* ui = effect ? static_cast<PortUi*>(effect->user) : nullptr;
  if (!ui) return 0;
  switch (opcode) {
    case audioMasterAutomate:
      ui->Automate(index, opt);
      break;
    // Answered as a host that records touches does, when this one does.
    case audioMasterBeginEdit:
      return ui->Touch(index, true) ? 1 : 0;
    case audioMasterEndEdit:
      return ui->Touch(index, false) ? 1 : 0;
    default:
      break;
  }
  return 0;
}
