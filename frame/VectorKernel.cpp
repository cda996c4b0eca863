// The processor's AVX and AVX2, and the switches that turn their use off.
#include "VectorKernel.h"

#include <cstdlib>

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// The processor's report also says whether the operating system saves the wide registers, and
// a processor whose system does not is taken as one without them.
bool ProcessorHasAvx() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx") != 0;
}

bool ProcessorHasAvx2() {
  __builtin_cpu_init();
  return ProcessorHasAvx() && __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0;
}
#else
bool ProcessorHasAvx() { return false; }
bool ProcessorHasAvx2() { return false; }
#endif

namespace {
bool SwitchedOff(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != 0 && !(value[0] == '0' && value[1] == 0);
}
}  // namespace

// Kernels choose their copy while the library's constructors run, before any audio call.
bool AvxSelected() {
  static const bool selected = ProcessorHasAvx() && !SwitchedOff("FX_NO_AVX");
  return selected;
}

bool Avx2Selected() {
  static const bool selected = AvxSelected() && ProcessorHasAvx2() && !SwitchedOff("FX_NO_AVX2");
  return selected;
}
