// Base class of an effect's editor: the host's editor requests arrive here, and the audio
// thread's postUpdate hands a meter refresh over to the next idle.
#pragma once

#include <atomic>
#include <cstdint>

#include "VstInterface.h"

class AudioEffect;

class AEffEditor {
 public:
  explicit AEffEditor(AudioEffect* owner) : effect(owner) {}
  virtual ~AEffEditor() = default;
  AEffEditor(const AEffEditor&) = delete;
  AEffEditor& operator=(const AEffEditor&) = delete;

  virtual intptr_t getRect(ERect** rect) {
    if (rect) *rect = nullptr;
    return 0;
  }
  virtual intptr_t open(void* parentWindow) {
    systemWindow = parentWindow;
    return 0;
  }
  virtual void close() { systemWindow = nullptr; }
  virtual void idle() {
    if (updateFlag.load(std::memory_order_relaxed)) {
      updateFlag.store(false, std::memory_order_relaxed);
      update();
    }
  }
  virtual void update() {}
  virtual void postUpdate() { updateFlag.store(true, std::memory_order_relaxed); }

 protected:
  AudioEffect* effect;
  void* systemWindow = nullptr;
  std::atomic<bool> updateFlag{false};
  static_assert(std::atomic<bool>::is_always_lock_free, "the update flag crosses threads");
};
