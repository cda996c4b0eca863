// The recording host callback and the host-side helpers of the tests.
#include "MockHost.h"

#include <dlfcn.h>

#include <cstdlib>

namespace {
// Plays the host's side for the tests. The callback is static and gets no MockHost argument, so it
// finds its recorder through activeHost, the host constructed last. Dispatch and StereoBlock call
// an effect through its record's function pointers, and LoadedPlugin gets an entry from a shared
// library.
MockHost* activeHost = nullptr;
}

MockHost::MockHost() { activeHost = this; }
MockHost::~MockHost() {
  // A newer host may have taken over already, and destroying an older one must not detach it.
  if (activeHost == this) activeHost = nullptr;
}

intptr_t VSTCALLBACK MockHost::Callback(AEffect* effect, int32_t opcode, int32_t index,
                                        intptr_t value, void* ptr, float opt) {
  MockHost* host = activeHost;
  if (!host) return 0;
  // Recorded before the answer is chosen, so unanswered opcodes are listed too. Only the pointer
  // ptr is kept, not what it points to.
  host->calls.push_back({effect, opcode, index, value, ptr, opt});
  switch (opcode) {
    case audioMasterVersion:
      return host->versionAnswer;
    case audioMasterPinConnected:
      if (index != 1) return 0;
      // Zero means connected. Only pin 1 can be reported as unconnected, with value 0 choosing the
      // input.
      return (value == 0 ? host->secondInputConnected : host->secondOutputConnected) ? 0 : 1;
    case audioMasterGetTime:
      return reinterpret_cast<intptr_t>(host->timeInfo);
    default:
      return 0;
  }
}

std::vector<HostCall> MockHost::CallsOf(int32_t opcode) const {
  std::vector<HostCall> found;
  for (const HostCall& c : calls)
    if (c.opcode == opcode) found.push_back(c);
  return found;
}

std::vector<std::pair<int32_t, float>> MockHost::Automations() const {
  std::vector<std::pair<int32_t, float>> found;
  for (const HostCall& c : CallsOf(audioMasterAutomate)) found.emplace_back(c.index, c.opt);
  return found;
}

intptr_t Dispatch(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  return effect->dispatcher(effect, opcode, index, value, ptr, opt);
}

void StereoBlock::Replace(AEffect* effect) {
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  effect->processReplacing(effect, in, out, Frames());
}

void StereoBlock::Accumulate(AEffect* effect) {
  float* in[2] = {inL.data(), inR.data()};
  float* out[2] = {outL.data(), outR.data()};
  effect->process(effect, in, out, Frames());
}

LoadedPlugin::LoadedPlugin(const std::string& name, const char* entryName) {
  const char* dir = std::getenv("FX_PLUGIN_DIR");
  const std::string path = std::string(dir ? dir : ".") + "/" + name + ".so";
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    // dlerror may return null, from which a std::string must not be built.
    error_ = why ? why : path;
    return;
  }
  entry_ = reinterpret_cast<PluginEntryProc>(dlsym(handle_, entryName));
  if (!entry_) error_ = std::string("no entry ") + entryName + " in " + path;
}

LoadedPlugin::~LoadedPlugin() {
  // The entry points into this library, so it must not be called after this.
  if (handle_) dlclose(handle_);
}
