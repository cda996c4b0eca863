// The controller table and the controller number's recording.
#include "Controller.h"

namespace {

// One table for the library, empty when it is loaded.
TController* gControllers[TController::kControllerCount] = {};

}  // namespace

TController::~TController() {
  // A control that goes away leaves no dangling reference in the table.
  for (TController*& slot : gControllers)
    if (slot == this) slot = nullptr;
}

TController* TController::ControllerAt(int number) {
  if (number < 0 || number >= kControllerCount) return nullptr;
  return gControllers[number];
}

void TController::WriteControllerNumber(int number) {
  FControllerNumber = number;
  if (number >= 0 && number < kControllerCount) gControllers[number] = this;
}
