// The fuzzer's one source of chance: a small generator of our own (the same sequence on every
// library and machine for a seed) and the values that hosts send in error or at the extremes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

class FuzzRandom {
 public:
  explicit FuzzRandom(uint64_t seed) : state_(seed) {}

  // SplitMix64: good enough for choosing calls, and fully determined by the seed.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1 (n > 0).
  uint64_t Uniform(uint64_t n) { return Next() % n; }
  int32_t Between(int32_t lo, int32_t hi) { return lo + static_cast<int32_t>(Uniform(static_cast<uint64_t>(hi - lo) + 1)); }
  bool Chance(unsigned percent) { return Uniform(100) < percent; }
  // 0 <= x < 1.
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  template <class T>
  T Pick(std::initializer_list<T> choices) {
    return choices.begin()[Uniform(choices.size())];
  }
  template <class T, size_t N>
  T Pick(const T (&choices)[N]) {
    return choices[Uniform(N)];
  }

 private:
  uint64_t state_;
};

// A float that breaks naive code: NaNs of both signs and kinds, infinities, the extremes of the
// range, denormals, values just outside 0..1, or any bit pattern at all.
float NastyFloat(FuzzRandom& rng);
// A parameter value: mostly in 0..1 as hosts send, often a nasty one.
float ParameterValue(FuzzRandom& rng);
// A sample rate as a host may send it in error: 0, negative, not a number, absurdly small or
// large, or an ordinary one.
float SampleRate(FuzzRandom& rng);
// A rate hosts really run at.
float SaneSampleRate(FuzzRandom& rng);
// The frames of one processing call, 0 to 65536, small blocks most often.
int32_t BlockFrames(FuzzRandom& rng);
// A value argument of the dispatcher: small, negative, huge or any 64-bit pattern.
intptr_t DispatcherValue(FuzzRandom& rng);
// An index argument: a valid one below count most often, else out of range either side.
int32_t Index(FuzzRandom& rng, int32_t count);
