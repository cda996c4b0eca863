// What an LV2 host offers a UI at instantiation, picked out of its feature list: the window to
// embed in, the size announcement, and the grab notices around an edit.
#pragma once

#include <lv2/core/lv2.h>
#include <lv2/ui/ui.h>

struct HostFeatures {
  void* parent = nullptr;                 // ui:parent, the host's X11 window
  const LV2UI_Resize* resize = nullptr;   // ui:resize, when offered
  const LV2UI_Touch* touch = nullptr;     // ui:touch, when offered

  static HostFeatures From(const LV2_Feature* const* features);
};
