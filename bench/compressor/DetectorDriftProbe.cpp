// Offline measurement of how far the detector's running sums drift: hours of loud program
// material, then silence, then a quiet passage, through plain single-precision running sums and
// through double sums, with and without the once-per-ring resync that ships.
// Prints what the residue does to the level in silence and in the quiet passage.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "LinToDB.h"
#include "TwoBandDetector.h"

namespace {

constexpr double kSampleRate = 44100.0;
constexpr int32_t kChunk = 2048;

// Loud program material: noise through a gentle low-pass, with a level that moves between
// about -12 dB and 0 dB per channel over a few seconds, never silent.
class ProgramMaterial {
 public:
  explicit ProgramMaterial(unsigned seed) : rng_(seed), noise_(-1.0f, 1.0f) {}
  void Fill(float* mono, int32_t n, float scale = 1.0f) {
    for (int32_t k = 0; k < n; ++k) {
      const double t = static_cast<double>(sample_++) / kSampleRate;
      const float level = static_cast<float>(0.62 + 0.38 * std::sin(t * 1.3) * std::sin(t * 0.21));
      low_ = 0.7f * low_ + 0.3f * noise_(rng_);
      other_ = 0.5f * other_ + 0.5f * noise_(rng_);
      mono[k] = scale * level * (low_ + other_) * 1.6f;  // left plus right
    }
  }

 private:
  std::mt19937 rng_;
  std::uniform_real_distribution<float> noise_;
  float low_ = 0.0f, other_ = 0.0f;
  int64_t sample_ = 0;
};

template <class Sum>
struct Probe {
  compressor::TwoBandDetector<Sum> detector;
  bool resync;
  uint32_t w = 0;
  float lastLevel = 0.0f;
  void Feed(const float* mono, int32_t n) {
    float level[kChunk];
    detector.Measure(w, mono, n, level);
    w += static_cast<uint32_t>(n);
    if (resync && (w & compressor::kRingMask) == 0) detector.Resync(w);
    lastLevel = level[n - 1];
  }
};

template <class Sum>
void Report(const char* name, const Probe<Sum>& p) {
  const double db = p.lastLevel > 0.0f ? 20.0 * std::log10(p.lastLevel) : -999.0;
  std::printf("  %-28s level %.3g (%.1f dB), input meter %.1f dB, mono %.3g, high %.3g, low %.3g\n", name,
              static_cast<double>(p.lastLevel), db, static_cast<double>(LinToDB(2.0f * p.lastLevel)),
              static_cast<double>(p.detector.MonoSum()), static_cast<double>(p.detector.HighSum()),
              static_cast<double>(p.detector.LowSum()));
}

}  // namespace

int main(int argc, char** argv) {
  const double hours = argc > 1 ? std::atof(argv[1]) : 3.0;
  const auto chunks = static_cast<int64_t>(hours * 3600.0 * kSampleRate / kChunk);
  Probe<float> single{{}, false};
  Probe<double> wide{{}, false};
  Probe<double> shipped{{}, true};
  ProgramMaterial material(1);
  std::vector<float> mono(kChunk);
  for (int64_t c = 0; c < chunks; ++c) {
    material.Fill(mono.data(), kChunk);
    single.Feed(mono.data(), kChunk);
    wide.Feed(mono.data(), kChunk);
    shipped.Feed(mono.data(), kChunk);
  }
  std::printf("after %.2f hours of loud material, the last level: single %.4f, double %.4f\n", hours,
              static_cast<double>(single.lastLevel), static_cast<double>(wide.lastLevel));
  std::fill(mono.begin(), mono.end(), 0.0f);
  for (int c = 0; c < 4; ++c) {
    single.Feed(mono.data(), kChunk);
    wide.Feed(mono.data(), kChunk);
    shipped.Feed(mono.data(), kChunk);
  }
  std::printf("then silence (%d samples):\n", 4 * kChunk);
  Report("single-precision sums", single);
  Report("double sums", wide);
  Report("double sums, resynced", shipped);
  // A quiet passage about 50 dB down: the resynced sums measure it as it is.
  for (int c = 0; c < 40; ++c) {
    material.Fill(mono.data(), kChunk, 0.00316f);
    single.Feed(mono.data(), kChunk);
    wide.Feed(mono.data(), kChunk);
    shipped.Feed(mono.data(), kChunk);
  }
  std::printf("then %d samples of the material 50 dB down:\n", 40 * kChunk);
  Report("single-precision sums", single);
  Report("double sums", wide);
  Report("double sums, resynced", shipped);
  return 0;
}
