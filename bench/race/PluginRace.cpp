// Races built plug-in libraries against each other in one process: every copy processes the
// same stereo noise at blocks of 1 to 4096 frames, the copies taking turns batch by batch, and
// each keeps its fastest batch. A machine whose speed drifts then disturbs all copies alike,
// which separate benchmark runs minutes apart cannot promise.
//
// usage: plugin_race [--rounds N] [--set INDEX=VALUE]... LABEL=LIBRARY[:no-avx2|:no-avx]...
//
// Each library is loaded from a copy of its own, so the same one may run twice, say with and
// without AVX2 (":no-avx2" loads it with FX_NO_AVX2=1, ":no-avx" with FX_NO_AVX=1; the effects
// choose their vector code while they load). --set gives every copy the same parameter value.
// Now and then one copy runs its shortest calls at about half speed for a whole race, whichever
// library it is (where the copies lie in memory seems to decide it): trust a figure that holds
// across races, or list a library twice.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "Failure.h"
#include "HostContextScope.h"
#include "LoadedEffect.h"

namespace {

constexpr int32_t kBlocks[] = {1, 16, 64, 512, 4096};
constexpr int kBlockCount = sizeof kBlocks / sizeof kBlocks[0];
constexpr size_t kMaterialFrames = size_t{1} << 16;

double NowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

struct Copy {
  std::string label;
  std::unique_ptr<fxhost::LoadedEffect> effect;
  double best[kBlockCount];
  size_t offset = 0;
};

// A private copy of the library, removed again once loaded (the mapping stays).
std::string PrivateCopy(const std::string& library, int number) {
  namespace fs = std::filesystem;
  const fs::path copy = fs::temp_directory_path() / ("plugin_race_" + std::to_string(getpid()) + "_" +
                                                    std::to_string(number) + fs::path(library).extension().string());
  fs::copy_file(library, copy, fs::copy_options::overwrite_existing);
  return copy.string();
}

Copy Load(const std::string& argument, int number) {
  const size_t equals = argument.find('=');
  if (equals == std::string::npos) throw std::runtime_error("expected LABEL=LIBRARY, got " + argument);
  std::string library = argument.substr(equals + 1);
  const char* switchedOff = nullptr;
  for (const auto& [suffix, variable] : {std::pair{":no-avx2", "FX_NO_AVX2"}, std::pair{":no-avx", "FX_NO_AVX"}}) {
    const std::string s = suffix;
    if (library.size() > s.size() && library.compare(library.size() - s.size(), s.size(), s) == 0) {
      library.resize(library.size() - s.size());
      switchedOff = variable;
    }
  }
  unsetenv("FX_NO_AVX2");
  unsetenv("FX_NO_AVX");
  if (switchedOff) setenv(switchedOff, "1", 1);
  const std::string copyPath = PrivateCopy(library, number);
  Copy copy;
  copy.label = argument.substr(0, equals);
  copy.effect = std::make_unique<fxhost::LoadedEffect>(copyPath);
  std::filesystem::remove(copyPath);
  unsetenv("FX_NO_AVX2");
  unsetenv("FX_NO_AVX");
  if (!copy.effect->CanReplace()) throw std::runtime_error(library + " has no replacing call");
  std::fill(std::begin(copy.best), std::end(copy.best), 1e300);
  return copy;
}

std::vector<float> Noise(unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> d(-0.5f, 0.5f);
  std::vector<float> v(kMaterialFrames);
  for (float& x : v) x = d(rng);
  return v;
}

// The calls of one batch: some tens of microseconds at every block size.
int CallsPerBatch(int32_t frames) { return frames >= 4096 ? 2 : frames >= 512 ? 8 : frames >= 64 ? 64 : 256; }

}  // namespace

int main(int argc, char** argv) {
  int rounds = 1000;
  std::vector<std::pair<int32_t, float>> settings;
  std::vector<std::string> libraries;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--rounds" && i + 1 < argc) {
      rounds = std::atoi(argv[++i]);
    } else if (a == "--set" && i + 1 < argc) {
      const std::string s = argv[++i];
      const size_t equals = s.find('=');
      if (equals == std::string::npos) {
        std::fprintf(stderr, "plugin_race: --set takes INDEX=VALUE\n");
        return 2;
      }
      settings.emplace_back(std::atoi(s.substr(0, equals).c_str()), std::strtof(s.c_str() + equals + 1, nullptr));
    } else {
      libraries.push_back(a);
    }
  }
  if (libraries.empty() || rounds < 1) {
    std::fprintf(stderr, "usage: plugin_race [--rounds N] [--set INDEX=VALUE]... LABEL=LIBRARY[:no-avx2|:no-avx]...\n");
    return 2;
  }

  fxhost::HostContext context;
  context.blockSize = kBlocks[kBlockCount - 1];
  fxhost::HostContextScope scope(&context);
  std::vector<Copy> copies;
  try {
    for (size_t i = 0; i < libraries.size(); ++i) copies.push_back(Load(libraries[i], static_cast<int>(i)));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "plugin_race: %s\n", e.what());
    return 1;
  }

  const std::vector<float> inL = Noise(1), inR = Noise(2);
  std::vector<float> outL(kMaterialFrames), outR(kMaterialFrames);
  float* out[2] = {outL.data(), outR.data()};
  for (Copy& c : copies) {
    c.effect->Dispatch(effSetSampleRate, 0, 0, nullptr, context.sampleRate);
    c.effect->Dispatch(effSetBlockSize, 0, context.blockSize);
    for (const auto& [index, value] : settings) c.effect->effect()->setParameter(c.effect->effect(), index, value);
    c.effect->Resume();
    // The effects' windows and lines fill before any call is timed.
    for (size_t done = 0; done + 64 <= 16384; done += 64) {
      float* in[2] = {const_cast<float*>(inL.data() + done), const_cast<float*>(inR.data() + done)};
      c.effect->effect()->processReplacing(c.effect->effect(), in, out, 64);
    }
  }

  for (int round = 0; round < rounds; ++round) {
    for (int b = 0; b < kBlockCount; ++b) {
      const int32_t frames = kBlocks[b];
      const int calls = CallsPerBatch(frames);
      for (Copy& c : copies) {
        AEffect* fx = c.effect->effect();
        const double start = NowNs();
        for (int k = 0; k < calls; ++k) {
          if (c.offset + static_cast<size_t>(frames) > kMaterialFrames) c.offset = 0;
          float* in[2] = {const_cast<float*>(inL.data() + c.offset), const_cast<float*>(inR.data() + c.offset)};
          fx->processReplacing(fx, in, out, frames);
          c.offset += static_cast<size_t>(frames);
        }
        c.best[b] = std::min(c.best[b], (NowNs() - start) / calls);
      }
    }
  }

  // Per call in ns; the fixed cost is a 1-frame call less one frame at block 4096, 16/4096 the
  // cost per frame at block 16 against block 4096, "vs first" the time at 512 against the first
  // copy's, and "x rt" times real time at 44.1 kHz at block 512.
  std::printf("%-16s %9s %9s %9s %9s %10s %8s %8s %8s %7s\n", "copy", "1", "16", "64", "512", "4096", "fixed",
              "16/4096", "vs first", "x rt");
  for (const Copy& c : copies) {
    const double perFrame = c.best[4] / 4096;
    std::printf("%-16s %9.1f %9.1f %9.1f %9.1f %10.1f %8.1f %8.2f %8.2f %7.0f\n", c.label.c_str(), c.best[0],
                c.best[1], c.best[2], c.best[3], c.best[4], c.best[0] - perFrame, c.best[1] / 16 / perFrame,
                c.best[3] / copies[0].best[3], 1e9 / (c.best[3] / 512) / 44100.0);
  }
  return 0;
}
