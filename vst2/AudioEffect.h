// Base class of every effect: owns the descriptor record the host drives, routes the host's
// dispatcher requests to virtual operations and offers the host queries effects rely on.
#pragma once

#include <cstdint>

#include "AEffEditor.h"
#include "VstInterface.h"

class AudioEffect {
 public:
  AudioEffect(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams);
  virtual ~AudioEffect();
  AudioEffect(const AudioEffect&) = delete;
  AudioEffect& operator=(const AudioEffect&) = delete;

  AEffect* getAeffect() { return &cEffect; }
  AEffEditor* getEditor() const { return editor; }

  // Operations an effect overrides; the defaults are the base behaviour hosts meet.
  virtual void setParameter(int32_t /*index*/, float /*value*/) {}
  virtual float getParameter(int32_t /*index*/) { return 0.0f; }
  virtual void process(float** /*inputs*/, float** /*outputs*/, int32_t /*sampleFrames*/) {}
  virtual void processReplacing(float** /*inputs*/, float** /*outputs*/, int32_t /*sampleFrames*/) {}
  virtual void setProgram(int32_t program) { curProgram = program; }
  virtual int32_t getProgram() { return curProgram; }
  virtual void setProgramName(char* /*name*/) {}
  virtual void getProgramName(char* name) {
    if (name) *name = 0;
  }
  virtual float getVu() { return 0.0f; }
  virtual void suspend() {}
  virtual void resume() {}
  virtual void open() {}
  virtual void close() {}
  virtual void setSampleRate(float rate) { sampleRate = rate; }
  virtual void setBlockSize(int32_t size) { blockSize = size; }
  // The base writes no parameter names, units or value texts.
  virtual void getParameterLabel(int32_t /*index*/, char* /*label*/) {}
  virtual void getParameterDisplay(int32_t /*index*/, char* /*text*/) {}
  virtual void getParameterName(int32_t /*index*/, char* /*text*/) {}
  virtual intptr_t getChunk(void** /*data*/, bool /*isPreset*/) { return 0; }
  virtual intptr_t setChunk(void* /*data*/, intptr_t /*byteSize*/, bool /*isPreset*/) { return 0; }

  virtual intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

  // Services for effects.
  virtual void setEditor(AEffEditor* newEditor);
  void setParameterAutomated(int32_t index, float value);
  // Tell the host that the user takes hold of a parameter and lets it go, so that automation
  // in Touch and Latch modes records the values sent between; true when the host took note
  // (a host that does not know the requests answers 0).
  bool beginEdit(int32_t index);
  bool endEdit(int32_t index);
  // The host's product name, into text of at least kVstMaxProductStrLen characters; false when
  // the host gives none.
  bool getHostProductString(char* text);
  bool isInputConnected(int32_t input);
  bool isOutputConnected(int32_t output);
  void setUniqueID(int32_t id) { cEffect.uniqueID = id; }
  void setNumInputs(int32_t count) { cEffect.numInputs = count; }
  void setNumOutputs(int32_t count) { cEffect.numOutputs = count; }
  void hasVu(bool state = true) { setFlag(effFlagsHasVu, state); }
  void canMono(bool state = true) { setFlag(effFlagsCanMono, state); }
  void canProcessReplacing(bool state = true) { setFlag(effFlagsCanReplacing, state); }
  // Samples by which the output lags the input, for the host's delay compensation.
  void setInitialDelay(int32_t samples) { cEffect.initialDelay = samples; }
  float getSampleRate() const { return sampleRate; }
  int32_t getBlockSize() const { return blockSize; }
  int32_t getNumParams() const { return cEffect.numParams; }
  int32_t getNumPrograms() const { return cEffect.numPrograms; }
  audioMasterCallback getAudioMaster() const { return audioMaster; }

 protected:
  void setFlag(int32_t flag, bool state);
  intptr_t callHost(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f);

  audioMasterCallback audioMaster;
  AEffEditor* editor = nullptr;
  float sampleRate = 44100.0f;
  int32_t blockSize = 1024;
  int32_t numPrograms;
  int32_t numParams;
  int32_t curProgram = 0;
  AEffect cEffect{};
};
