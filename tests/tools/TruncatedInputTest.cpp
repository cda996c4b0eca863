// An input cut short (its header promises more frames than it holds) is an error with the
// counts, in each container whose header says its length; --accept-truncated renders what
// is there and says so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "ToolTestSupport.h"

namespace {

constexpr int kFrames = 10000;

TEST(TruncatedInput, IsRefusedUnlessAccepted) {
  ScratchDir dir;
  struct Case {
    const char* name;
    int format;
  };
  const Case cases[] = {
      {"cut.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
      {"cut.aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24},
      {"cut.au", SF_FORMAT_AU | SF_FORMAT_FLOAT},
      {"cut.rf64", SF_FORMAT_RF64 | SF_FORMAT_PCM_16},
  };
  std::vector<float> samples(2 * kFrames);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i % 100) / 200.0f;
  for (const Case& c : cases) {
    const std::string in = dir / c.name;
    WriteAudio(in, c.format, 2, 44100, samples);
    // Cut through the middle of the data: at least a quarter of the frames goes missing.
    std::filesystem::resize_file(in, std::filesystem::file_size(in) * 3 / 5);
    const ToolRun refused = RunFxhost({"render", FixturePath("thru"), in, dir / "out.wav"});
    EXPECT_EQ(refused.status, 3) << c.name << refused.err;
    EXPECT_NE(refused.err.find("is cut short: its header promises 10000 frames but it holds "), std::string::npos)
        << refused.err;
    EXPECT_NE(refused.err.find("--accept-truncated"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "out.wav"));

    const ToolRun accepted = RunFxhost({"render", FixturePath("thru"), in, dir / "out.wav", "--accept-truncated"});
    ASSERT_EQ(accepted.status, 0) << c.name << accepted.err;
    EXPECT_NE(accepted.err.find("of 10000 promised frames it holds"), std::string::npos) << accepted.err;
    const Audio out = ReadAudio(dir / "out.wav");
    EXPECT_GT(out.frames(), 0u);
    EXPECT_LT(out.frames(), static_cast<size_t>(kFrames * 3 / 4)) << c.name;
    std::filesystem::remove(dir / "out.wav");
  }
}

// Through a pipe libsndfile keeps the header's count, so the shortfall shows at the end.
TEST(TruncatedInput, IsNoticedOnStandardInputToo) {
  ScratchDir dir;
  WriteAudio(dir / "full.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, std::vector<float>(kFrames, 0.5f));
  std::filesystem::resize_file(dir / "full.wav", 44 + kFrames);  // half the samples
  // A FIFO, so that fxhost reads a stream rather than a file it could measure.
  const std::string fifo = dir / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::thread writer([&] {
    std::ifstream from(dir / "full.wav", std::ios::binary);
    std::ofstream(fifo, std::ios::binary) << from.rdbuf();
  });
  const ToolRun run = RunFxhost({"render", FixturePath("thru"), "-", dir / "out.wav"}, fifo);
  writer.join();
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_NE(run.err.find("standard input is cut short: its header promises 10000 frames but it holds 5000"), std::string::npos)
      << run.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "out.wav"));
}

}  // namespace
