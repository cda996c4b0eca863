// The values the fuzzer sends, by kind.
#include "FuzzRandom.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using Limits = std::numeric_limits<float>;

// Turns raw draws into the floats, rates, block sizes and indices that the round sends. Most
// functions draw a kind first and then a value within it, so rare but telling values come up far
// more often than an even draw would give. All draws come from the caller's generator, so adding
// one or reordering them changes what every later call of a seed gets.
float FromBits(uint32_t bits) {
  float f;
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

}  // namespace

float NastyFloat(FuzzRandom& rng) {
  switch (rng.Uniform(4)) {
    case 0:
      return rng.Pick({Limits::quiet_NaN(), -Limits::quiet_NaN(), Limits::signaling_NaN(),
                       FromBits(0x7FC12345u), FromBits(0xFFFFFFFFu), Limits::infinity(),
                       -Limits::infinity()});
    case 1:
      // 1e-40 and -3e-39 are denormals, below the smallest normal float of about 1.18e-38.
      // 16777217 is 2^24 + 1, which a float rounds to 16777216.
      return rng.Pick({Limits::max(), -Limits::max(), Limits::min(), -Limits::min(),
                       Limits::denorm_min(), -Limits::denorm_min(), 1e-40f, -3e-39f, 1e30f, -1e30f,
                       1e10f, -1e10f, 16777217.0f});
    case 2:
      return rng.Pick({0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 2.0f, 1.0000001f, 0.99999994f, -1e-7f, 1e-7f,
                       5.9604645e-8f, 100.0f});
    default:
      return FromBits(static_cast<uint32_t>(rng.Next()));
  }
}

float ParameterValue(FuzzRandom& rng) {
  const uint64_t kind = rng.Uniform(10);
  // Half of the values are ordinary. Unit() stays below 1, but rounding to float can still give
  // exactly 1.0.
  if (kind < 5) return static_cast<float>(rng.Unit());
  if (kind < 6) return rng.Pick({0.0f, 0.5f, 1.0f});
  return NastyFloat(rng);
}

float SampleRate(FuzzRandom& rng) {
  switch (rng.Uniform(4)) {
    case 0:
      return rng.Pick({0.0f, -0.0f, -1.0f, -44100.0f, Limits::quiet_NaN(), Limits::infinity(),
                       -Limits::infinity(), Limits::max(), -Limits::max()});
    case 1:
      // Tiny rates, down into the denormals, and the range where derived counts overflow.
      return rng.Pick({Limits::denorm_min(), 1e-45f, 1e-40f, Limits::min(), 1e-37f, 3e-37f, 1e-36f,
                       5e-36f, 1e-35f, 1e-30f, 1e-20f, 1e-6f, 0.001f, 0.5f, 1.0f});
    case 2:
      return rng.Pick({1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 2147483648.0f, 1e12f});
    default:
      // Log-uniform from 1e-38 to 1e10.
      return static_cast<float>(std::pow(10.0, -38.0 + 48.0 * rng.Unit()));
  }
}

float SaneSampleRate(FuzzRandom& rng) {
  return rng.Pick({8000.0f, 22050.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 192000.0f});
}

int32_t BlockFrames(FuzzRandom& rng) {
  const uint64_t kind = rng.Uniform(100);
  if (kind < 12) return 0;
  if (kind < 22) return rng.Pick({1, 2, 3, 7});
  if (kind < 62) return rng.Between(1, 512);
  if (kind < 82) return rng.Pick({64, 128, 256, 512, 1024, 2048, 4096});
  if (kind < 98) return rng.Between(513, 4096);
  // Rare, as they cost the most time: the largest blocks hosts send.
  return rng.Pick({8192, 16384, 32768, 65535, 65536, rng.Between(4097, 65536)});
}

intptr_t DispatcherValue(FuzzRandom& rng) {
  switch (rng.Uniform(4)) {
    case 0:
      return rng.Between(-2, 10);
    case 1:
      // Some of these change when cut to a narrower type: 1 << 32 becomes 0 in 32 bits, and 65537
      // becomes 1 in 16 bits.
      return rng.Pick<intptr_t>({-1, 0, 1, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<intptr_t>::max(), std::numeric_limits<intptr_t>::min(),
                                 intptr_t{1} << 32, 65536, 65537});
    case 2:
      return rng.Between(-100000, 100000);
    default:
      return static_cast<intptr_t>(rng.Next());
  }
}

int32_t Index(FuzzRandom& rng, int32_t count) {
  // The test for count > 0 must come first: Between(0, -1) would wrap its range to 0 and divide by
  // it. With count 8 this gives 0 to 7, and the list below starts just outside, at -1, 8 and 9.
  if (count > 0 && rng.Chance(85)) return rng.Between(0, count - 1);
  return rng.Pick({-1, count, count + 1, std::numeric_limits<int32_t>::max(),
                   std::numeric_limits<int32_t>::min(), -1000});
}
