// A host callback that records every request and answers as a test sets it up, plus helpers
// that drive an effect through its AEffect record the way a host does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "VstInterface.h"

struct HostCall {
  AEffect* effect;
  int32_t opcode;
  int32_t index;
  intptr_t value;
  void* ptr;
  float opt;
};

using PluginEntryProc = AEffect* (*)(audioMasterCallback);

class MockHost {
 public:
  MockHost();  // becomes the host that the callback answers for
  ~MockHost();
  MockHost(const MockHost&) = delete;
  MockHost& operator=(const MockHost&) = delete;

  static intptr_t VSTCALLBACK Callback(AEffect* effect, int32_t opcode, int32_t index,
                                       intptr_t value, void* ptr, float opt);

  std::vector<HostCall> CallsOf(int32_t opcode) const;
  // The (index, value) pairs of the automation messages, in order.
  std::vector<std::pair<int32_t, float>> Automations() const;
  void Clear() { calls.clear(); }

  intptr_t versionAnswer = 2400;
  bool secondInputConnected = true;
  bool secondOutputConnected = true;
  VstTimeInfo* timeInfo = nullptr;
  std::vector<HostCall> calls;
};

// Calls the dispatcher as a host does.
intptr_t Dispatch(AEffect* effect, int32_t opcode, int32_t index = 0, intptr_t value = 0,
                  void* ptr = nullptr, float opt = 0.0f);

// A stereo block the tests fill and process in place or into separate outputs.
struct StereoBlock {
  explicit StereoBlock(size_t frames, float fill = 0.0f)
      : inL(frames, fill), inR(frames, fill), outL(frames, 0.0f), outR(frames, 0.0f) {}
  void Replace(AEffect* effect);
  void Accumulate(AEffect* effect);
  int32_t Frames() const { return static_cast<int32_t>(inL.size()); }
  std::vector<float> inL, inR, outL, outR;
};

// Loads a built plug-in library by name (fxjet, ...) from the build's plug-in folder and finds
// its entry, as a host does; unloads it when destroyed.
class LoadedPlugin {
 public:
  explicit LoadedPlugin(const std::string& name, const char* entryName = "main");
  ~LoadedPlugin();
  LoadedPlugin(const LoadedPlugin&) = delete;
  LoadedPlugin& operator=(const LoadedPlugin&) = delete;
  PluginEntryProc entry() const { return entry_; }
  std::string error() const { return error_; }

 private:
  void* handle_ = nullptr;
  PluginEntryProc entry_ = nullptr;
  std::string error_;
};
