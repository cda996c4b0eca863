// What an effect asks of its editor beyond the base editor: bringing the panel in line with the
// stored values, and bracketing a preset load so moving knobs keep the preset selected.
// Without an open panel every one of these does nothing.
#pragma once

#include "AEffEditor.h"

class EditorBridge : public AEffEditor {
 public:
  using AEffEditor::AEffEditor;

  virtual void RefreshPanel() {}
  virtual void BeginPresetLoad() {}
  virtual void EndPresetLoad() {}
};
