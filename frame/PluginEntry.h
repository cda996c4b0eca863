// The library entry: a host that answers the version handshake gets a new effect's record.
// FX_PLUGIN_ENTRY(Effect) defines it under both names hosts look for, main and VSTPluginMain.
#pragma once

#include <new>

#include "VstInterface.h"

template <class Effect>
AEffect* CreatePluginEffect(audioMasterCallback audioMaster) noexcept {
  if (!audioMaster || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
  try {
    Effect* effect = new Effect(audioMaster);
    return effect->getAeffect();
  } catch (...) {
    return nullptr;
  }
}

#if defined(_WIN32)
#define FX_ENTRY_EXPORT extern "C" __declspec(dllexport)
// The module definition file exports the same function as main.
#define FX_MAIN_ALIAS(Effect)
#else
#define FX_ENTRY_EXPORT extern "C" __attribute__((visibility("default")))
// C++ does not let a function be declared as main; the symbol is given its name directly.
#define FX_MAIN_ALIAS(Effect)                                                          \
  FX_ENTRY_EXPORT AEffect* fxMainEntry(audioMasterCallback audioMaster) __asm__("main"); \
  AEffect* fxMainEntry(audioMasterCallback audioMaster) { return CreatePluginEffect<Effect>(audioMaster); }
#endif

#define FX_PLUGIN_ENTRY(Effect)                                                        \
  FX_ENTRY_EXPORT AEffect* VSTCALLBACK VSTPluginMain(audioMasterCallback audioMaster) { \
    return CreatePluginEffect<Effect>(audioMaster);                                    \
  }                                                                                    \
  FX_MAIN_ALIAS(Effect)
