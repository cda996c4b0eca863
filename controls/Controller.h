// TController: the windowed base of the knob, carrying a controller number, a controller
// value and a change event; and the library's table of controls by controller number.
#pragma once

#include <functional>

#include "Controls.h"

using TControllerChangeEvent =
    std::function<void(TObject* Sender, int ControllerNumber, int ControllerValue)>;

class TController : public TWinControl {
 public:
  TController() = default;
  ~TController() override;

  int ControllerValue() { return ReadControllerValue(); }
  void SetControllerValue(int value) { WriteControllerValue(value); }
  int ControllerNumber() { return ReadControllerNumber(); }
  void SetControllerNumber(int number) { WriteControllerNumber(number); }

  // Never fired by the library; kept for panels that want to attach to it.
  TControllerChangeEvent OnControllerChange;

  // The control recorded at a number from 0 to 500, or nullptr.
  static TController* ControllerAt(int number);
  static constexpr int kControllerCount = 501;

 protected:
  virtual int ReadControllerValue() { return -1; }
  virtual void WriteControllerValue(int) {}
  virtual int ReadControllerNumber() { return FControllerNumber; }
  // Stores the number and records the control in the table when the number lies in 0 to 500.
  virtual void WriteControllerNumber(int number);

 private:
  int FControllerNumber = 0;
};
