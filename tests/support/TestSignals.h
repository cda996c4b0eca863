// Signals the effects' tests feed them.
#pragma once

#include <cstddef>
#include <random>
#include <vector>

// Uniform white noise in -amplitude to amplitude, the same for the same seed.
inline std::vector<float> Noise(size_t n, unsigned seed, float amplitude = 1.0f) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> d(-amplitude, amplitude);
  std::vector<float> v(n);
  for (float& x : v) x = d(rng);
  return v;
}
