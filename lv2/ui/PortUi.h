// An effect's panel as an LV2 UI. The panel keeps talking to an effect object, as it does in
// the VST 2 build, but here that object is only a parameter store of the UI's own: its host
// callback turns the panel's automation into writes of the control ports and its begin/end of
// an edit into the host's touch notices, and the host's port events reach it as parameter
// changes (moving the controls through the editor's refresh) and as meter values (fed on the
// next idle). The DSP instance is reached only through the ports.
#pragma once

#include <cstdint>
#include <memory>

#include "AudioEffect.h"
#include "HostFeatures.h"
#include "UiPorts.h"

class PortUi {
 public:
  PortUi(LV2UI_Write_Function write, LV2UI_Controller controller, const HostFeatures& host,
         UiPorts ports);
  virtual ~PortUi();
  PortUi(const PortUi&) = delete;
  PortUi& operator=(const PortUi&) = delete;

  // Opens the panel inside the host's window and announces its fixed size; false when no
  // window could be made (no display, a bad parent).
  bool Open(LV2UI_Widget* widget);
  void PortEvent(uint32_t port, uint32_t size, uint32_t format, const void* buffer);
  // Delivers the panel's window events, feeds the meters and paints; 0 keeps the UI open.
  int Idle();

  // The stand-in effect's host: what the effect asks of it while the UI runs.
  static intptr_t VSTCALLBACK HostCallback(AEffect* effect, int32_t opcode, int32_t index,
                                           intptr_t value, void* ptr, float opt);

 protected:
  // Takes the stand-in effect, made with HostCallback as its host.
  void Adopt(AudioEffect* effect);
  AudioEffect* StandIn() const { return FEffect.get(); }
  // The panel's native window once it is open, else nullptr.
  virtual void* PanelWindow() const = 0;
  // Stores a meter port's value, already within the port's range, where the editor's meter
  // feed reads it.
  virtual void SetMeter(uint32_t port, float value) = 0;

 private:
  void Automate(int32_t parameter, float normalised);
  // False when the host takes no touch notices.
  bool Touch(int32_t parameter, bool grabbed);

  LV2UI_Write_Function FWrite;
  LV2UI_Controller FController;
  HostFeatures FHost;
  UiPorts FPorts;
  std::unique_ptr<AudioEffect> FEffect;
  bool FOpen = false;
  // Set while the panel follows the host rather than the user (opening with the stand-in's
  // values, a port event): what the controls send back is not written, so the host's values
  // stand, opening changes nothing, and no port event is answered by a write.
  bool FFollowingHost = false;
};
