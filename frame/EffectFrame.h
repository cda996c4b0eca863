// The pattern every effect shares towards the host: the single program's name, the published
// peak that getVu reads, the panel refresh after a parameter change and the meter request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "EditorBridge.h"
#include "HostQuirks.h"
#include "Relaxed.h"
#include "VstInterface.h"

// A host's program name is kept in 31 characters; a host's buffer receives at most 23 and the
// terminator, the interface's limit.
constexpr size_t kProgramNameCapacity = 32;

inline void CopyBoundedText(char* destination, size_t capacity, const char* source) {
  size_t n = 0;
  while (n + 1 < capacity && source[n] != 0) {
    destination[n] = source[n];
    ++n;
  }
  destination[n] = 0;
}

// Reads a published peak; the effects whose reading empties the meter take it with this.
inline float TakePeak(Relaxed<float>& peak) { return peak.exchange(0.0f); }

template <class Base>
class EffectFrame : public Base {
 public:
  EffectFrame(audioMasterCallback master, int32_t programs, int32_t params)
      : Base(master, programs, params) {}

  void setProgramName(char* name) override { CopyBoundedText(FProgramName, sizeof FProgramName, name); }
  void getProgramName(char* name) override { CopyBoundedText(name, kVstMaxProgNameLen, FProgramName); }
  void suspend() override {}
  // The host closes the effect with the panel still open under the user's hand: the held edits
  // end here, while the host still hears, as they do when the panel closes.
  void close() override { EndEdits(); }

  // Every editor an effect owns is a bridge; it is handed over here, never as a bare editor.
  void SetBridge(EditorBridge* editor) {
    FBridge = editor;
    Base::setEditor(editor);
  }
  EditorBridge* Bridge() const { return FBridge; }

  // The parameters the user holds on the panel. The host hears begin-edit once when a hold
  // starts and end-edit once when it ends, however often the panel asks; closing the panel
  // lets go of whatever is still held. User-interface thread only.
  void BeginEdit(int32_t index) {
    if (index < 0 || index >= kMaxHeldIndex || Holds(index) || !HostTakesEditBrackets()) return;
    FHeldEdits |= HeldBit(index);
    Base::beginEdit(index);
  }
  void EndEdit(int32_t index) {
    if (!Holds(index)) return;
    FHeldEdits &= ~HeldBit(index);
    Base::endEdit(index);
  }
  void EndEdits() {
    for (int32_t i = 0; i < kMaxHeldIndex; ++i) EndEdit(i);
  }
  bool Holds(int32_t index) const {
    return index >= 0 && index < kMaxHeldIndex && (FHeldEdits & HeldBit(index)) != 0;
  }

 protected:
  void SetDefaultProgramName() { CopyBoundedText(FProgramName, sizeof FProgramName, "Default"); }
  void PanelRefresh() {
    if (FBridge) FBridge->RefreshPanel();
  }
  void PostUpdate() {
    if (FBridge) FBridge->postUpdate();
  }

  char FProgramName[kProgramNameCapacity] = {};

 private:
  static constexpr int32_t kMaxHeldIndex = 32;  // above every effect's parameter count
  static uint32_t HeldBit(int32_t index) { return uint32_t{1} << index; }

  // Asked once, at the first edit: a host that would fail on the brackets hears none.
  bool HostTakesEditBrackets() {
    if (FHostTakesBrackets < 0) {
      char product[256] = {};  // room beyond the interface's limit for a host that writes more
      this->getHostProductString(product);
      product[sizeof product - 1] = 0;
      FHostTakesBrackets = HostFailsOnEditBrackets(product, RunningExecutable()) ? 0 : 1;
    }
    return FHostTakesBrackets == 1;
  }

  EditorBridge* FBridge = nullptr;
  uint32_t FHeldEdits = 0;
  int8_t FHostTakesBrackets = -1;  // not asked yet
};

// A preset table: one row per preset 1..9, one value per parameter index.
constexpr int32_t kPresetCount = 9;

// The flanger and the rotary effect select built-in presets; preset 0 means none.
template <class Base, int32_t NumParams>
class PresetEffect : public EffectFrame<Base> {
 public:
  using PresetRow = float[NumParams];

  PresetEffect(audioMasterCallback master, const PresetRow (&presets)[kPresetCount])
      : EffectFrame<Base>(master, 1, NumParams), FPresets(presets) {}

  // Applies row n through setParameterAutomated, so the host records every value; entry 0 of
  // a row is never applied. A number outside 0..9 names no preset and is ignored.
  void LoadPreset(int32_t n) {
    if (n < 0 || n > kPresetCount) return;
    FPreset = n;
    if (n < 1) return;
    EditorBridge* bridge = this->Bridge();
    if (bridge) bridge->BeginPresetLoad();
    for (int32_t i = 1; i < NumParams; ++i) this->setParameterAutomated(i, FPresets[n - 1][i]);
    if (bridge) bridge->EndPresetLoad();
  }
  int32_t Preset() const { return FPreset; }

 protected:
  Relaxed<int32_t> FPreset{0};

 private:
  const PresetRow (&FPresets)[kPresetCount];
};
