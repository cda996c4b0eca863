// The processor's AVX2 and the switch that turns its use off.
#include "VectorKernel.h"

#include <cstdlib>

bool ProcessorHasAvx2() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0 && __builtin_cpu_supports("fma") != 0;
#else
  return false;
#endif
}

namespace {
bool Avx2SwitchedOff() {
  const char* value = std::getenv("FX_NO_AVX2");
  return value != nullptr && value[0] != 0 && !(value[0] == '0' && value[1] == 0);
}
}  // namespace

bool Avx2Selected() {
  // Kernels choose their copy while the library's constructors run, before any audio call.
  static const bool selected = ProcessorHasAvx2() && !Avx2SwitchedOff();
  return selected;
}
