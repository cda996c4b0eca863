// The layer's message processing for the host's user-interface thread: pump the backend's
// events, paint what was invalidated, and finish modal showings that were closed.
#pragma once

class Application {
 public:
  // Called from the host's editor idle (and by the headless backend after injected input):
  // delivers pending window events, then paints every form's invalid areas and presents them.
  static void ProcessMessages();
};
