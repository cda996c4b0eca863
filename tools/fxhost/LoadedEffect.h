// A plug-in library loaded the way a host loads it: dlopen, the entry (VSTPluginMain, else
// main), a checked AEffect record and effOpen; closed again with effClose and dlclose.
#pragma once

#include <cstdint>
#include <string>

#include "VstInterface.h"

namespace fxhost {

// Counts past these are not a plug-in's declarations but a damaged record.
constexpr int32_t kMaxPlausibleChannels = 256;
constexpr int32_t kMaxPlausibleParams = 100000;
constexpr int32_t kMaxPlausiblePrograms = 100000;

class LoadedEffect {
 public:
  // Loads, checks and opens the effect; throws a plug-in Failure with the reason otherwise.
  // The host context must be set (SetHostContext) before, since the entry already calls back.
  explicit LoadedEffect(const std::string& path);
  ~LoadedEffect();
  LoadedEffect(const LoadedEffect&) = delete;
  LoadedEffect& operator=(const LoadedEffect&) = delete;

  AEffect* effect() const { return effect_; }
  const std::string& path() const { return path_; }
  const char* entryName() const { return entryName_; }

  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);

  // effMainsChanged 1 and 0; the destructor switches off what is still on.
  void Resume();
  void Suspend();

  bool CanReplace() const;

  // Lets go of an effect record that another LoadedEffect owns already (a plug-in that hands
  // out one record for every entry call), so that it is not closed twice.
  void Disown() { effect_ = nullptr; }

 private:
  void Unload();

  std::string path_;
  void* library_ = nullptr;
  AEffect* effect_ = nullptr;
  const char* entryName_ = "";
  bool resumed_ = false;
};

}  // namespace fxhost
