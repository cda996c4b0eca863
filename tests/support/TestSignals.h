// Signals the effects' tests feed them.
#pragma once

#include <cstddef>
#include <random>
#include <vector>

#include "MockHost.h"

// Uniform white noise in -amplitude to amplitude, the same for the same seed.
inline std::vector<float> Noise(size_t n, unsigned seed, float amplitude = 1.0f) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> d(-amplitude, amplitude);
  std::vector<float> v(n);
  for (float& x : v) x = d(rng);
  return v;
}

// A block of noise on both inputs, each channel from its own seed.
inline StereoBlock NoiseBlock(size_t frames, unsigned seedLeft, unsigned seedRight, float amplitude = 1.0f) {
  StereoBlock block(frames);
  block.inL = Noise(frames, seedLeft, amplitude);
  block.inR = Noise(frames, seedRight, amplitude);
  return block;
}
