// Loading and checking a plug-in library. A broken plug-in must end in a message, never a
// crash of fxhost: every field of the record is checked before anything relies on it.
#include "LoadedEffect.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "Failure.h"
#include "OneLine.h"
#include "HostCallback.h"

namespace fxhost {
namespace {

using EntryProc = AEffect* (*)(audioMasterCallback);

Failure Refused(const std::string& path, const std::string& why) {
  return Failure(ExitStatus::Plugin, "plug-in '" + path + "' " + why);
}

std::string FourChars(int32_t code) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const unsigned char c = static_cast<unsigned char>(static_cast<uint32_t>(code) >> shift);
    text += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
  }
  return text;
}

}  // namespace

LoadedEffect::LoadedEffect(const std::string& path) : path_(path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) throw Refused(path, std::string("cannot be opened: ") + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw Refused(path, "is a directory, not a plug-in library");

  // A name without a slash would make dlopen search the system's library folders instead.
  const std::string loadPath = path.find('/') == std::string::npos ? "./" + path : path;
  dlerror();
  // The library stays mapped until the process ends, even after dlclose: a plug-in's
  // thread-local data, exit handlers or leftover threads would otherwise point into unmapped
  // code when fxhost exits moments later.
  library_ = dlopen(loadPath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!library_) {
    const std::string why = OneLine(dlerror());
    dlerror();  // the second call releases the message's buffer
    throw Refused(path, "is not a loadable library: " + why);
  }

  EntryProc entry = nullptr;
  for (const char* name : {"VSTPluginMain", "main"}) {
    entry = reinterpret_cast<EntryProc>(dlsym(library_, name));
    if (entry) {
      entryName_ = name;
      break;
    }
  }
  if (!entry) {
    Unload();
    throw Refused(path, "has no VST 2 entry (neither VSTPluginMain nor main)");
  }

  try {
    effect_ = entry(HostCallback);
  } catch (...) {
    effect_ = nullptr;
  }
  if (!effect_) {
    Unload();
    throw Refused(path, "refused to start: its entry returned no effect");
  }
  if (effect_->magic != kEffectMagic) {
    // Not a record we may call into: nothing of it is touched, not even its dispatcher.
    const std::string magic = FourChars(effect_->magic);
    effect_ = nullptr;
    Unload();
    throw Refused(path, "returned a record without the VST 2 magic (found '" + magic + "')");
  }
  if (!effect_->dispatcher) {
    effect_ = nullptr;
    Unload();
    throw Refused(path, "returned a record without a dispatcher");
  }
  std::string damage;
  if (effect_->numInputs < 0 || effect_->numInputs > kMaxPlausibleChannels || effect_->numOutputs < 0 ||
      effect_->numOutputs > kMaxPlausibleChannels)
    damage = "declares impossible channel counts (" + std::to_string(effect_->numInputs) + " inputs, " +
             std::to_string(effect_->numOutputs) + " outputs)";
  else if (effect_->numParams < 0 || effect_->numParams > kMaxPlausibleParams)
    damage = "declares an impossible number of parameters (" + std::to_string(effect_->numParams) + ")";
  else if (effect_->numPrograms < 0 || effect_->numPrograms > kMaxPlausiblePrograms)
    damage = "declares an impossible number of programs (" + std::to_string(effect_->numPrograms) + ")";
  else if (!effect_->process && !(effect_->processReplacing && (effect_->flags & effFlagsCanReplacing)))
    damage = "offers no processing entry";
  else if (effect_->numParams > 0 && (!effect_->setParameter || !effect_->getParameter))
    damage = "declares parameters but no parameter entries";
  if (!damage.empty()) {
    // The record itself is sound enough to be closed, which frees the plug-in's object.
    Dispatch(effClose);
    effect_ = nullptr;
    Unload();
    throw Refused(path, damage);
  }

  Dispatch(effOpen);
}

LoadedEffect::~LoadedEffect() {
  if (effect_) {
    if (resumed_) Suspend();
    Dispatch(effClose);
    effect_ = nullptr;
  }
  Unload();
}

intptr_t LoadedEffect::Dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

void LoadedEffect::Resume() {
  Dispatch(effMainsChanged, 0, 1);
  resumed_ = true;
}

void LoadedEffect::Suspend() {
  Dispatch(effMainsChanged, 0, 0);
  resumed_ = false;
}

bool LoadedEffect::CanReplace() const {
  return (effect_->flags & effFlagsCanReplacing) && effect_->processReplacing;
}

void LoadedEffect::Unload() {
  if (library_) dlclose(library_);
  library_ = nullptr;
}

}  // namespace fxhost
