// Not a benchmark: renders long runs of noise and sines through ACompressor at many settings,
// sample rates and block sizes, and prints a digest of every output sample and meter value per
// case. Two builds that print the same lines computed the same bits, which is how a change
// meant only to be faster is checked against the tree before it (run it with and without
// FX_NO_AVX2=1 too).
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "ByteDigest.h"
#include "PluginEntry.h"
#include "uCompres.h"

namespace {

intptr_t VSTCALLBACK DigestHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return opcode == audioMasterVersion ? 2400 : 0;  // every pin connected
}

struct Settings {
  float threshold, ratio, attack, release, mode, gain;
};

// Noise, a sine, and noise that drops to silence and to denormal size now and then.
std::vector<float> Material(int kind, unsigned seed, size_t frames, float rate) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> d(-1.0f, 1.0f);
  std::vector<float> v(frames);
  for (size_t k = 0; k < frames; ++k) {
    const double t = static_cast<double>(k) / rate;
    switch (kind) {
      case 0: v[k] = 0.7f * d(rng); break;
      case 1: v[k] = static_cast<float>(0.9 * std::sin(6.283185307179586 * (110.0 + 40.0 * seed) * t)); break;
      default: {
        const size_t phase = (k / 9000) % 4;
        const float a = phase == 0 ? 0.9f : phase == 1 ? 0.05f : phase == 2 ? 0.0f : 1e-39f;
        v[k] = a * d(rng);
      }
    }
  }
  return v;
}

// Block sizes: fixed, or drawn from 1..maxBlock when the size is negative.
uint64_t RenderCase(const Settings& s, float rate, int32_t block, int kind, bool replacing, bool inPlace,
                    size_t frames) {
  AEffect* effect = CreatePluginEffect<ACompressor>(DigestHost);
  effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, rate);
  effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
  effect->setParameter(effect, 6, s.threshold);
  effect->setParameter(effect, 3, s.ratio);
  effect->setParameter(effect, 4, s.attack);
  effect->setParameter(effect, 5, s.release);
  effect->setParameter(effect, 7, s.mode);
  effect->setParameter(effect, 9, s.gain);
  const std::vector<float> inL = Material(kind, 1, frames, rate);
  const std::vector<float> inR = Material(kind, 2, frames, rate);
  std::vector<float> bufL(inL), bufR(inR);
  std::vector<float> outL(frames, 0.25f), outR(frames, -0.25f);
  std::mt19937 sizes(7);
  const auto* fx = static_cast<const ACompressor*>(effect->object);
  ByteDigest digest;
  size_t calls = 0;
  for (size_t done = 0; done < frames; ++calls) {
    int32_t n = block > 0 ? block : static_cast<int32_t>(sizes() % static_cast<uint32_t>(-block)) + 1;
    if (static_cast<size_t>(n) > frames - done) n = static_cast<int32_t>(frames - done);
    // Now and then a setting moves or bypass toggles between calls, as automation does.
    if (calls % 997 == 500) effect->setParameter(effect, 6, s.threshold * 0.8f);
    if (calls % 997 == 900) effect->setParameter(effect, 6, s.threshold);
    if (calls % 1499 == 1000) effect->setParameter(effect, 2, 1.0f);
    if (calls % 1499 == 1010) effect->setParameter(effect, 2, 0.0f);
    float* in[2];
    float* out[2];
    if (inPlace) {
      in[0] = out[0] = bufL.data() + done;
      in[1] = out[1] = bufR.data() + done;
    } else {
      in[0] = const_cast<float*>(inL.data() + done);
      in[1] = const_cast<float*>(inR.data() + done);
      out[0] = outL.data() + done;
      out[1] = outR.data() + done;
    }
    if (replacing) effect->processReplacing(effect, in, out, n);
    else effect->process(effect, in, out, n);
    digest.Add(out[0], sizeof(float) * static_cast<size_t>(n));
    digest.Add(out[1], sizeof(float) * static_cast<size_t>(n));
    digest.Add(fx->FInPeak);
    digest.Add(fx->FOutPeak);
    digest.Add(fx->FMeterGain);
    digest.Add(fx->SmoothGain());
    done += static_cast<size_t>(n);
  }
  effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
  return digest.value;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 6.0;
  const Settings settings[] = {
      {0.8f, 0.175f, 0.075f, 0.2f, 0.0f, 0.5f},   // the defaults
      {0.3f, 1.0f, 0.0f, 0.0f, 0.0f, 0.6f},       // hard and fast
      {0.5f, 0.5f, 1.0f, 1.0f, 0.0f, 0.4f},       // slowest times
      {0.2f, 0.3f, 0.3f, 0.05f, 0.0f, 0.5f},      // release step larger than attack
      {0.6f, 0.7f, 0.1f, 0.3f, 1.0f, 0.55f},      // the linear law
      {0.3f, 0.9f, 0.02f, 0.0f, 1.0f, 0.5f},      // linear, fast
      {1.0f, 0.0f, 0.5f, 0.5f, 0.0f, 0.5f},       // never compresses
  };
  const float rates[] = {44100.0f, 48000.0f, 96000.0f, 22050.0f};
  const int32_t blocks[] = {1, 16, 64, 512, 4096, -37, -700};
  int index = 0;
  ByteDigest all;
  for (size_t si = 0; si < sizeof settings / sizeof settings[0]; ++si) {
    for (int kind = 0; kind < 3; ++kind) {
      for (size_t bi = 0; bi < sizeof blocks / sizeof blocks[0]; ++bi, ++index) {
        const float rate = rates[static_cast<size_t>(index) % 4];
        const bool replacing = index % 3 != 1;
        const bool inPlace = index % 5 == 2;
        const int32_t block = blocks[bi];
        // Block 1 takes long; it gets a shorter run.
        const double length = block == 1 ? seconds / 4 : seconds;
        const uint64_t h = RenderCase(settings[si], rate, block, kind, replacing, inPlace,
                                      static_cast<size_t>(length * rate));
        all.Add(&h, sizeof h);
        std::printf("settings %zu material %d rate %.0f block %d %s%s %016" PRIx64 "\n", si, kind, rate, block,
                    replacing ? "replacing" : "accumulating", inPlace ? " in place" : "", h);
      }
    }
  }
  std::printf("all %016" PRIx64 "\n", all.value);
  return 0;
}
