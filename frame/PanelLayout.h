// Laying a panel out: a control put on its parent at its place and size.
#pragma once

#include "Controls.h"

inline void PlaceControl(TControl& control, TWinControl* parent, int left, int top, int width, int height) {
  control.SetParent(parent);
  control.SetBounds(left, top, width, height);
}
