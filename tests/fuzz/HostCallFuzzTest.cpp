// Each shipped plug-in survives seeded random host calls: no crash, no sanitizer report, no
// write outside a host's buffer, and finite output again once the host is sane again.
//   FX_FUZZ_SEED    the first round's seed (decimal or 0x hex; "random" takes one from the clock)
//   FX_FUZZ_ROUNDS  rounds per plug-in (each round's seed is the one before plus 1)
//   FX_FUZZ_STEPS   requests per round
//   FX_FUZZ_TRACE   set: print every request as it is made
// A failure prints the variables that repeat just the failing round.
#include <gtest/gtest.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "CrashReport.h"
#include "HostCallRound.h"
#include "MockHost.h"
#include "ParentWindows.h"

namespace {

constexpr uint64_t kDefaultSeed = 0x5EED2026;
constexpr uint64_t kDefaultRounds = 50;
constexpr uint64_t kDefaultSteps = 200;

uint64_t FromEnvironment(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  if (std::string(text) == "random") {
    const auto now = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::printf("%s=0x%" PRIx64 "\n", name, now);
    return now;
  }
  return std::strtoull(text, nullptr, 0);
}

std::vector<std::string> ShippedPlugins() {
  std::vector<std::string> names;
  std::stringstream list(FX_FUZZ_PLUGINS);
  for (std::string name; std::getline(list, name, ',');)
    if (!name.empty()) names.push_back(name);
  return names;
}

class HostCallFuzz : public ::testing::TestWithParam<std::string> {};

// Rounds of an even seed run the kernels' copies this processor chooses, rounds of an odd seed
// the baseline copies (FX_NO_AVX2), each kind on a load of the library of its own; unless the
// environment already chooses, in which case every round follows it.
class KernelChoice {
 public:
  explicit KernelChoice(bool baseline) : chosenOutside_(std::getenv("FX_NO_AVX2") != nullptr) {
    if (!chosenOutside_ && baseline) setenv("FX_NO_AVX2", "1", 1);
  }
  ~KernelChoice() {
    if (!chosenOutside_) unsetenv("FX_NO_AVX2");
  }
  KernelChoice(const KernelChoice&) = delete;
  KernelChoice& operator=(const KernelChoice&) = delete;

 private:
  bool chosenOutside_;
};

TEST_P(HostCallFuzz, SurvivesRandomHostCalls) {
  crash_report::Install();
  const uint64_t seed = FromEnvironment("FX_FUZZ_SEED", kDefaultSeed);
  const uint64_t rounds = FromEnvironment("FX_FUZZ_ROUNDS", kDefaultRounds);
  const auto steps = static_cast<int>(FromEnvironment("FX_FUZZ_STEPS", kDefaultSteps));
  ParentWindows windows;
  for (const uint64_t parity : {0u, 1u}) {
    KernelChoice kernels(parity == 1);
    LoadedPlugin plugin(GetParam());
    ASSERT_NE(plugin.entry(), nullptr) << plugin.error();
    for (uint64_t round = 0; round < rounds; ++round) {
      if (((seed + round) & 1) != parity) continue;
      char repeat[256];
      std::snprintf(repeat, sizeof repeat, "%s round %" PRIu64 "; repeat it with FX_FUZZ_SEED=0x%" PRIx64
                    " FX_FUZZ_ROUNDS=1 FX_FUZZ_STEPS=%d --gtest_filter='*%s'",
                    GetParam().c_str(), round, seed + round, steps, GetParam().c_str());
      crash_report::SetRound(repeat);
      const std::string fault = RunHostCallRound(plugin.entry(), windows, seed + round, steps);
      ASSERT_EQ(fault, "") << repeat;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, HostCallFuzz, ::testing::ValuesIn(ShippedPlugins()),
                         [](const ::testing::TestParamInfo<std::string>& plugin) { return plugin.param; });

}  // namespace
