// The example clip through fxjet: a dry mix and bypass give the input back, a mono file gives
// two equal channels without stereo offset, and sync follows the tempo fxhost reports.
#include <gtest/gtest.h>

#include "ToolTestSupport.h"

namespace {

// Renders audio through the built fxjet library with the fxhost tool and compares the result with
// the input or with another render. Settings that should leave the sound alone are held to exact
// sample equality, while the others must show a change. The last test reads the text that info and
// params print. Parameter numbers are kept as strings because they are joined into arguments such
// as 6=0.
constexpr const char* kWetVolume = "6";
constexpr const char* kStereo = "5";
constexpr const char* kSync = "8";
constexpr const char* kBypass = "9";

TEST(FlangerRender, DryMixAndBypassReturnTheInput) {
  ScratchDir dir;
  const Audio clip = ClipAudio();
  for (const std::string& setting : {std::string(kWetVolume) + "=0", std::string(kBypass) + "=1"}) {
    const Audio out = RenderClip(dir, "fxjet", {"--param", setting});
    // With no --format given, the output file takes over the input's format.
    EXPECT_EQ(out.info.format, clip.info.format) << setting;
    EXPECT_EQ(out.samples, clip.samples) << setting;
  }
  // The default preset does change the sound, over the same length.
  const Audio wet = RenderClip(dir, "fxjet");
  // Checked first, since vectors of different lengths would differ without any change in sound.
  ASSERT_EQ(wet.samples.size(), clip.samples.size());
  EXPECT_NE(wet.samples, clip.samples);
}

TEST(FlangerRender, MonoFileGivesEqualChannelsWithoutStereoOffset) {
  ScratchDir dir;
  const Audio clip = ClipAudio();
  std::vector<float> mono(clip.frames());
  // The mono file is the clip's left channel alone.
  for (size_t i = 0; i < mono.size(); ++i) mono[i] = clip.at(i, 0);
  WriteAudio(dir / "mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, mono);
  const ToolRun run = RunFxhost({"render", PluginPath("fxjet"), dir / "mono.wav", dir / "out.wav", "--param",
                                 std::string(kStereo) + "=0"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Audio out = ReadAudio(dir / "out.wav");
  ASSERT_EQ(out.info.channels, 2);
  ASSERT_EQ(out.frames(), mono.size());
  bool changed = false;
  for (size_t i = 0; i < out.frames(); ++i) {
    ASSERT_EQ(out.at(i, 0), out.at(i, 1)) << i;
    // Equal channels alone would also pass for silence or an untouched copy, so at least one
    // sample must differ from the input.
    changed = changed || out.at(i, 0) != mono[i];
  }
  EXPECT_TRUE(changed);
}

TEST(FlangerRender, SyncFollowsTheReportedTempo) {
  ScratchDir dir;
  const std::vector<std::string> synced{"--param", std::string(kSync) + "=1"};
  // Renders with sync on, so the two calls differ in nothing but the tempo.
  auto at = [&](const char* tempo) {
    std::vector<std::string> options = synced;
    options.insert(options.end(), {"--tempo", tempo});
    return RenderClip(dir, "fxjet", options).samples;
  };
  const std::vector<float> slow = at("60");
  EXPECT_EQ(at("60"), slow);  // the song position is the render's, so a render repeats exactly
  EXPECT_NE(at("180"), slow);
}

TEST(FlangerRender, InfoAndParamsShowTheDeclarationsAndTheValuesARenderUses) {
  const ToolRun info = RunFxhost({"info", PluginPath("fxjet")});
  ASSERT_EQ(info.status, 0) << info.err;
  // The id appears as text and as hex of the same four bytes: 6b, 4a, 65, 74 are k, J, e, t. The
  // newlines around the parameter row pin the whole value, so 0.375 would not match 0.37.
  for (const char* line : {"unique id      kJet (0x6b4a6574)\n", "inputs         2\n", "outputs        2\n",
                           "program        0 \"Default\"\n", "flags          editor vu mono replacing\n",
                           "editor         567 x 198\n", "parameters     10\n", "\n      3  0.37\n"})
    EXPECT_NE(info.out.find(line), std::string::npos) << line << info.out;
  const ToolRun params = RunFxhost({"params", PluginPath("fxjet"), "--set", std::string(kWetVolume) + "=0"});
  ASSERT_EQ(params.status, 0) << params.err;
  EXPECT_NE(params.out.find("\n      6  0\n"), std::string::npos) << params.out;
  // Parameter 7 was not set, so --set changed 6 and left its neighbour alone.
  EXPECT_NE(params.out.find("\n      7  0.7\n"), std::string::npos) << params.out;
}

}  // namespace
