// The rotary effect's output, every bit of it, against digests recorded from the effect as it
// stood: long runs of noise, of a sine, of near-silence and of bad samples, at settings from
// none to every control at full, at several sample rates and in blocks from 1 frame to
// thousands. A change in any output sample, meter value or state shows here. (The digests hold
// for the C library the builds use: the spread's angle goes through its cosine and sine.)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "ByteDigest.h"
#include "RotaryFixture.h"

namespace {

enum class Signal { Noise, Sine, NearSilence, BadSamples };

std::vector<float> Input(Signal signal, size_t frames, unsigned seed) {
  std::vector<float> x = Noise(frames, seed);
  for (size_t k = 0; k < frames; ++k) {
    switch (signal) {
      case Signal::Noise: break;
      case Signal::Sine: x[k] = static_cast<float>(std::sin(0.0123 * seed * static_cast<double>(k))); break;
      case Signal::NearSilence: x[k] *= 1.0e-38f; break;
      case Signal::BadSamples:
        x[k] *= 1.0e30f;
        if (k % 4999 == 17) x[k] = std::numeric_limits<float>::quiet_NaN();
        if (k % 3989 == 5) x[k] = -std::numeric_limits<float>::infinity();
        if (k % 2003 == 1) x[k] = std::numeric_limits<float>::max();
        break;
    }
  }
  return x;
}

class RotaryReference : public RotaryTest {
 protected:
  // Tremolo, vibrato, low pass, rate, stereo and wet volume; block 0 varies the block size.
  uint64_t Render(const float (&controls)[6], float sampleRate, int32_t block, Signal signal) {
    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, sampleRate);
    for (int32_t i = 0; i < 6; ++i) Set(3 + i, controls[i]);
    constexpr size_t kFrames = 40000;
    const std::vector<float> inL = Input(signal, kFrames, 1), inR = Input(signal, kFrames, 2);
    constexpr int32_t kVaried[] = {1, 5, 64, 100, 511, 2000, 63, 65};
    ByteDigest digest;
    size_t done = 0;
    for (int32_t call = 0; done < kFrames; ++call) {
      const int32_t wanted = block > 0 ? block : kVaried[call % 8];
      StereoBlock b(std::min(static_cast<size_t>(wanted), kFrames - done), 0.25f);
      std::copy(inL.begin() + done, inL.begin() + done + b.inL.size(), b.inL.begin());
      std::copy(inR.begin() + done, inR.begin() + done + b.inR.size(), b.inR.begin());
      if (call % 7 == 3) {
        b.Accumulate(effect);
      } else {
        b.Replace(effect);
      }
      const float vu = fx->getVu();
      digest.Add(b.outL.data(), b.outL.size() * sizeof(float));
      digest.Add(b.outR.data(), b.outR.size() * sizeof(float));
      digest.Add(&vu, sizeof vu);
      done += b.inL.size();
    }
    const float states[2] = {fx->FilterL(), fx->FilterR()};
    const double phase = fx->Phase();
    digest.Add(states, sizeof states);
    digest.Add(&phase, sizeof phase);
    return digest.value;
  }
};

TEST_F(RotaryReference, OutputKeepsEveryBit) {
  const struct {
    float controls[6];
    float sampleRate;
    int32_t block;
    Signal signal;
    uint64_t digest;
  } cases[] = {
      {{0.2f, 0.3f, 0.4f, 0.5f, 0.5f, 0.5f}, 44100.0f, 512, Signal::Noise, 0xd486a4b40446a8c5ull},
      {{0.2f, 0.3f, 0.4f, 0.5f, 0.5f, 0.5f}, 44100.0f, 0, Signal::Sine, 0x9c4a20fa3258bef9ull},
      // every control at full
      {{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, 48000.0f, 0, Signal::Noise, 0x0689c5931eb963edull},
      // taps reaching nearly a whole ring back
      {{0.0f, 0.97f, 0.0f, 0.05f, 0.3f, 1.0f}, 96000.0f, 64, Signal::Sine, 0xddb9a1022515be62ull},
      {{0.7f, 0.1f, 0.5f, 0.35f, 0.4f, 0.8f}, 22050.0f, 1, Signal::Noise, 0x528a998a48d9e4faull},
      {{0.3f, 0.15f, 0.9f, 0.7f, 0.0f, 1.0f}, 192000.0f, 16, Signal::NearSilence, 0xfc97af3a82e652d8ull},
      {{0.5f, 0.6f, 0.2f, 0.9f, 0.8f, 0.7f}, 8000.0f, 0, Signal::BadSamples, 0xf977e0c97410fb76ull},
      // a plain delay
      {{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}, 44100.0f, 4096, Signal::Noise, 0x6cad94761910aaf0ull},
  };
  for (const auto& c : cases) {
    Reopen();
    EXPECT_EQ(Render(c.controls, c.sampleRate, c.block, c.signal), c.digest)
        << "case at " << c.sampleRate << " Hz, block " << c.block << ", signal " << static_cast<int>(c.signal);
  }
}

}  // namespace
