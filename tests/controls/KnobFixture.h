// A 44-pixel knob of range 0 to 200 on a shown headless panel, with a synthetic face.
#pragma once

#include "GuiTestSupport.h"
#include "Knob.h"

struct KnobOnPanel {
  static constexpr int kLeft = 30;
  static constexpr int kTop = 40;
  static constexpr TColor kPanel = 0x2A2A2A;

  explicit KnobOnPanel(int size = 44, bool withFace = true) : panel(120, 140, kPanel), faces(size, size) {
    faces.AddStrip(guitest::KnobFace(size), 1, TMaskSource::BottomLeft);
    knob.SetParent(&panel.form);
    knob.SetBounds(kLeft, kTop, size, size);
    if (withFace) knob.SetGlyphList(&faces);
    knob.OnChange = [this](TObject*) { ++changes; };
    knob.OnChangeEnd = [this](TObject*) { ++changeEnds; };
    panel.Show();
  }
  // Input at knob client coordinates.
  void Press(int x, int y, TMouseButton b = mbLeft) { panel.Press(kLeft + x, kTop + y, b); }
  TColor At(int x, int y) const { return panel.At(kLeft + x, kTop + y); }

  guitest::Panel panel;
  TImageList faces;
  TKnob knob;
  int changes = 0;
  int changeEnds = 0;
};
