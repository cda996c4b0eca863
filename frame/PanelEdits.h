// A panel control held with the left button is an edit of the parameters it sets: the host
// hears begin-edit for each at the press and end-edit at the release, so its automation in
// Touch and Latch modes records the values the control sends in between.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Controls.h"
#include "ParameterTable.h"

// effect is the panel's own reference to its effect, which the editor sets after the controls
// exist; until then a hold tells nobody.
template <class Effect>
void BracketEdits(TControl& control, Effect* const& effect, std::vector<int32_t> held) {
  control.OnMouseDown = [&effect, held](TObject*, TMouseButton button, TShiftState, int, int) {
    if (button != mbLeft || !effect) return;
    for (int32_t index : held) effect->BeginEdit(index);
  };
  control.OnMouseUp = [&effect, held](TObject*, TMouseButton button, TShiftState, int, int) {
    if (button != mbLeft || !effect) return;
    for (int32_t index : held) effect->EndEdit(index);
  };
}

// Every index of an effect's parameter table: what a preset sets.
template <size_t N>
std::vector<int32_t> IndicesOf(const Parameter (&table)[N]) {
  std::vector<int32_t> indices;
  for (const Parameter& p : table) indices.push_back(p.index);
  return indices;
}
