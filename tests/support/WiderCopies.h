// The AVX and AVX2 copies of a vector kernel that this processor can run, by name, for tests
// that hold each against the baseline copy.
#pragma once

#include <utility>
#include <vector>

#include "VectorKernel.h"

template <class Kernel>
std::vector<std::pair<const char*, Kernel>> WiderCopies(Kernel avx, Kernel avx2) {
  std::vector<std::pair<const char*, Kernel>> copies;
  if (ProcessorHasAvx()) copies.emplace_back("AVX", avx);
  if (ProcessorHasAvx2()) copies.emplace_back("AVX2", avx2);
  return copies;
}
