// The small Windows host's own machinery: its checks, its callback, loading and unloading a
// plug-in library, its editor windows and its message loop.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "HostRender.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace smoke {

inline int passed = 0;
inline int failed = 0;

inline void Check(bool ok, const std::string& what) {
  std::printf("%s %s\n", ok ? "ok  " : "FAIL", what.c_str());
  std::fflush(stdout);
  (ok ? passed : failed)++;
}

// What the plug-ins asked of the host.
struct HostLog {
  int requests = 0;
  int32_t firstOpcode = -1;
  AEffect* firstEffect = nullptr;
  int automations = 0;
  int32_t lastAutomatedIndex = -1;
  float lastAutomatedValue = 0.0f;
  bool refuseVersion = false;  // a host that answers 0 when asked for its version
};
inline HostLog hostLog;

inline intptr_t VSTCALLBACK HostCallback(AEffect* effect, int32_t opcode, int32_t index, intptr_t,
                                         void*, float opt) {
  if (hostLog.requests++ == 0) {
    hostLog.firstOpcode = opcode;
    hostLog.firstEffect = effect;
  }
  if (opcode == audioMasterAutomate) {
    ++hostLog.automations;
    hostLog.lastAutomatedIndex = index;
    hostLog.lastAutomatedValue = opt;
  }
  if (opcode == audioMasterVersion && hostLog.refuseVersion) return 0;
  return AnswerSignalRequest(opcode);
}

struct Plugin {
  HMODULE module = nullptr;
  AEffect* effect = nullptr;
  bool editorOpen = false;
  intptr_t Dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                    float opt = 0.0f) {
    return effect->dispatcher(effect, opcode, index, value, ptr, opt);
  }
};

using Entry = AEffect*(VSTCALLBACK*)(audioMasterCallback);

// The library's entry, found under both of its names; null unless they are one function.
inline Entry EntryOf(HMODULE module) {
  auto entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module, "VSTPluginMain")));
  auto alias = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(module, "main")));
  return entry == alias ? entry : nullptr;
}

inline bool Load(const char* path, Plugin* p) {
  p->module = LoadLibraryA(path);
  if (!p->module) return false;
  const Entry entry = EntryOf(p->module);
  if (!entry) return false;
  p->effect = entry(&HostCallback);
  if (!p->effect || p->effect->magic != kEffectMagic) return false;
  p->Dispatch(effOpen);
  return true;
}

inline std::vector<Plugin*> openEditors;

inline void OpenEditor(Plugin* p, HWND parent) {
  p->Dispatch(effEditOpen, 0, 0, parent);
  p->editorOpen = true;
  openEditors.push_back(p);
}

inline void CloseEditor(Plugin* p) {
  p->Dispatch(effEditClose);
  p->editorOpen = false;
  for (size_t i = 0; i < openEditors.size(); ++i)
    if (openEditors[i] == p) openEditors.erase(openEditors.begin() + static_cast<ptrdiff_t>(i));
}

inline void Unload(Plugin* p) {
  if (p->editorOpen) CloseEditor(p);
  if (p->effect) p->Dispatch(effClose);
  if (p->module) FreeLibrary(p->module);
  *p = Plugin{};
}

#if defined(__i386__)
// A call as code built for the 32-bit Windows ABI may make it: that ABI keeps the stack aligned
// to 4 bytes only, so here the plug-in is entered with it 8 bytes off the 16-byte boundary that
// code of its own compiler would keep. Whatever needs more alignment must make it itself.
inline void LooselyAlignedCall(AEffectProcessProc f, AEffect* e, float** in, float** out,
                               int32_t frames) {
  struct {
    AEffectProcessProc f;
    AEffect* e;
    float** in;
    float** out;
    int32_t frames;
  } call{f, e, in, out, frames};
  asm volatile(
      "mov %%esp, %%esi\n\t"
      "and $-16, %%esp\n\t"
      "sub $4, %%esp\n\t"
      "pushl 16(%0)\n\t"
      "pushl 12(%0)\n\t"
      "pushl 8(%0)\n\t"
      "pushl 4(%0)\n\t"
      "call *(%0)\n\t"
      "mov %%esi, %%esp\n\t"
      :
      : "D"(&call)
      : "esi", "eax", "ecx", "edx", "memory", "cc", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5",
        "xmm6", "xmm7");
}
constexpr ProcessCall kHostProcessCall = &LooselyAlignedCall;
#else
constexpr ProcessCall kHostProcessCall = &DirectCall;  // the 64-bit ABI keeps 16 bytes
#endif

constexpr int kIdleMs = 20;

// The host's loop: every message of the thread, and an editor idle every few milliseconds
// unless the host is one that sends none.
inline void Pump(int ms, bool idle = true) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
  DWORD nextIdle = 0;
  while (static_cast<int32_t>(end - GetTickCount()) > 0) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (idle && static_cast<int32_t>(GetTickCount() - nextIdle) >= 0) {
      for (Plugin* p : openEditors) p->Dispatch(effEditIdle);
      nextIdle = GetTickCount() + kIdleMs;
    }
    Sleep(1);
  }
}

// The library loaded and driven as a host drives it without an editor: the handshake, the
// declarations, the parameters, both processing calls against the Linux build's samples, and
// the unload. The reference is the Linux build's render of the same signal and settings.
void AudioChecks(const char* path, const std::string& referenceFile);

}  // namespace smoke
