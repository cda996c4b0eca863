// A gate opened through its entry with the recording mock host, closed after each test; and
// stand-in editors, put in the place of the gate's own, that count what the effect asks of them.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "EditorBridge.h"
#include "EffectFixture.h"
#include "MockHost.h"
#include "uGate.h"

class CountingEditor : public EditorBridge {
 public:
  using EditorBridge::EditorBridge;
  void postUpdate() override {
    ++posts;
    EditorBridge::postUpdate();
  }
  int posts = 0;
};

// Puts a stand-in editor in the place of the gate's own, which it frees.
template <class Editor>
Editor* ReplaceEditor(AGate* fx) {
  auto* editor = new Editor(fx);
  delete fx->Bridge();
  fx->SetBridge(editor);
  return editor;
}

class GateTest : public EffectFixture<AGate> {
 protected:
  // Lengths that make every envelope step exact in single precision: at 25550 Hz, attack
  // 127 samples + 1 = 128, release 20 ms = 511 + 1 = 512, hold 2 ms = 51 + 1 = 52; the
  // threshold factor is exactly 1 and the output factor exactly 2, so an input of 0.5 comes
  // out as the envelope itself.
  static constexpr int kA = 128, kD = 512, kH = 52;
  void ExactSteps(bool instantAttack = false) {
    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, 25550.0f);
    Set(7, 1.0f);
    Set(6, 0.0f);
    Set(4, 0.0f);
    Set(5, instantAttack ? 0.0f : 0.0705f);
    Set(3, 2.0f / 3.0f);
  }

  // Processes one block with the replacing call and gives back the left output.
  std::vector<float> Run(const std::vector<float>& left, const std::vector<float>& right) {
    StereoBlock block(left.size());
    block.inL = left;
    block.inR = right;
    block.Replace(effect);
    return block.outL;
  }
  std::vector<float> Run(const std::vector<float>& both) { return Run(both, both); }
};
