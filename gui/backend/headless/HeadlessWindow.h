// The headless backend's state for one window: what a real window would show (the presented
// pixels), where it sits, and the sink that input is injected into.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform.h"

namespace gui::platform {

struct Window {
  void* parent = nullptr;  // the host's handle for a child window, nullptr for a popup
  bool popup = false;
  TRect bounds;            // in the parent's client coordinates, or on the screen for a popup
  bool visible = false;
  bool keyboardFocus = false;
  WindowSink* sink = nullptr;
  // What the window shows: a copy of every presented area, width x height of bounds.
  std::vector<uint32_t> screen;
  int presentCount = 0;
  long presentedPixels = 0;  // the sum of the areas of all presents
  TRect lastPresented;
  int pointerHidden = 0;     // hide calls not yet matched by a show
};

}  // namespace gui::platform
