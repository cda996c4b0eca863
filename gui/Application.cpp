// Message processing: the backend's events, then painting, then the ends of closed modal
// showings, whose callbacks may free forms.
#include "Application.h"

#include <algorithm>
#include <vector>

#include "Forms.h"
#include "Platform.h"

void Application::ProcessMessages() {
  gui::platform::PumpEvents();
  TForm::FinishClosedModals();
  const std::vector<TForm*> forms = TForm::Forms();
  for (TForm* form : forms) {
    const auto& alive = TForm::Forms();
    if (std::find(alive.begin(), alive.end(), form) != alive.end()) form->PaintPending();
  }
}
