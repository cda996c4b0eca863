// The library entry: a host that answers the version handshake gets a new effect's record, with
// the editor of the VST 2 plug-in attached (the effect itself knows no panel).
// FX_PLUGIN_ENTRY(Effect) defines it under both names hosts look for, main and VSTPluginMain.
#pragma once

#include <new>

#include "VstInterface.h"

// WithEditor: the effect gets the editor of its VST 2 plug-in through AttachVstEditor, which
// the effect's header declares and its editor library defines; programs that run only the
// signal path create the effect without one and link no panel.
template <class Effect, bool WithEditor = false>
AEffect* CreatePluginEffect(audioMasterCallback audioMaster) noexcept {
  if (!audioMaster || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
  Effect* effect = nullptr;
  try {
    effect = new Effect(audioMaster);
    if constexpr (WithEditor) AttachVstEditor(*effect);
    return effect->getAeffect();
  } catch (...) {
    delete effect;
    return nullptr;
  }
}

// What the VST 2 entry creates: the effect with its editor.
template <class Effect>
AEffect* CreateVstPlugin(audioMasterCallback audioMaster) noexcept {
  return CreatePluginEffect<Effect, true>(audioMaster);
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
  AEffect* fxMainEntry(audioMasterCallback audioMaster) { return CreateVstPlugin<Effect>(audioMaster); }
#endif

#define FX_PLUGIN_ENTRY(Effect)                                                        \
  FX_ENTRY_EXPORT AEffect* VSTCALLBACK VSTPluginMain(audioMasterCallback audioMaster) { \
    return CreateVstPlugin<Effect>(audioMaster);                                       \
  }                                                                                    \
  FX_MAIN_ALIAS(Effect)
