// Reads the features a host passes to instantiate; unknown ones and null entries are skipped.
#include "HostFeatures.h"

#include <cstring>

HostFeatures HostFeatures::From(const LV2_Feature* const* features) {
  HostFeatures found;
  for (const LV2_Feature* const* f = features; f && *f; ++f) {
    const char* uri = (*f)->URI;
    if (!uri) continue;
    if (std::strcmp(uri, LV2_UI__parent) == 0)
      found.parent = (*f)->data;
    else if (std::strcmp(uri, LV2_UI__resize) == 0)
      found.resize = static_cast<const LV2UI_Resize*>((*f)->data);
    else if (std::strcmp(uri, LV2_UI__touch) == 0)
      found.touch = static_cast<const LV2UI_Touch*>((*f)->data);
  }
  return found;
}
