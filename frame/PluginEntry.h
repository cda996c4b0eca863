// The library entry: a host that answers the version handshake gets a new effect's record, with
// the editor the effect names as its VST 2 editor attached (the effect itself knows no panel).
// FX_PLUGIN_ENTRY(Effect) defines it under both names hosts look for, main and VSTPluginMain.
#pragma once

#include <new>
#include <type_traits>

#include "VstInterface.h"

// An effect's VST 2 editor: the type it names as VstEditor (declared only, so the effect's
// header needs no panel), or void.
template <class Effect, class = void>
struct VstEditorOf {
  using type = void;
};
template <class Effect>
struct VstEditorOf<Effect, std::void_t<typename Effect::VstEditor>> {
  using type = typename Effect::VstEditor;
};

// Editor is the VST 2 entry's editor for the effect (VstEditorOf<Effect>::type), or void for an
// effect without one, as programs that only run the signal path create it.
template <class Effect, class Editor = void>
AEffect* CreatePluginEffect(audioMasterCallback audioMaster) noexcept {
  if (!audioMaster || audioMaster(nullptr, audioMasterVersion, 0, 0, nullptr, 0.0f) == 0) return nullptr;
  Effect* effect = nullptr;
  try {
    effect = new Effect(audioMaster);
    // The editor hands itself to the effect, which owns it from then on.
    if constexpr (!std::is_void_v<Editor>) new Editor(effect);
    return effect->getAeffect();
  } catch (...) {
    delete effect;
    return nullptr;
  }
}

// What the VST 2 entry creates: the effect with its editor.
template <class Effect>
AEffect* CreateVstPlugin(audioMasterCallback audioMaster) noexcept {
  return CreatePluginEffect<Effect, typename VstEditorOf<Effect>::type>(audioMaster);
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
