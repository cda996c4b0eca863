// Base class of effects that answer the interface's extension requests with the defaults.
#pragma once

#include "AudioEffect.h"

class AudioEffectX : public AudioEffect {
 public:
  using AudioEffect::AudioEffect;

  intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;

  virtual bool canParameterBeAutomated(int32_t /*index*/) { return true; }
  virtual int32_t getNumCategories() { return 1; }
  virtual bool getProgramNameIndexed(int32_t /*category*/, int32_t /*index*/, char* /*text*/) {
    return false;
  }
  virtual bool copyProgram(int32_t /*destination*/) { return false; }
  virtual int32_t canDo(char* /*text*/) { return 0; }
  virtual bool keysRequired() { return true; }
  virtual int32_t getVstVersion() { return 2; }
  virtual bool setBypass(bool /*onOff*/) { return false; }
  virtual bool getEffectName(char* /*name*/) { return false; }
  virtual bool getVendorString(char* /*text*/) { return false; }
  virtual bool getProductString(char* /*text*/) { return false; }
  virtual int32_t getVendorVersion() { return 0; }
  virtual int32_t getGetTailSize() { return 0; }

  VstTimeInfo* getTimeInfo(int32_t filter);
};
