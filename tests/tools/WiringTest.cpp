// How plug-ins of unusual shapes are wired and queried: sidechain inputs, mono plug-ins on
// stereo files, named parameters and programs, an editor size that crashes the plug-in, a
// declared delay, and several plug-ins in series.
#include <gtest/gtest.h>

#include "ToolTestSupport.h"

namespace {

// The samples are whole multiples of 1/2048 between -1000/2048 and 999/2048, which floats hold
// exactly. The tests below can therefore compare with == after adding a key or scaling by 0.5 or
// 2, and even doubled values stay inside full scale (at most about 0.977). The index runs over
// interleaved samples, so in a stereo ramp the right sample is 1/2048 above the left one and
// swapped channels show up.
std::vector<float> Ramp(size_t frames, int channels) {
  std::vector<float> samples(frames * static_cast<size_t>(channels));
  // The inner cast to int comes before the subtraction because i is unsigned: 0 - 1000 would
  // otherwise wrap to a huge value instead of giving -1000.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(static_cast<int>(i % 2000) - 1000) / 2048.0f;
  return samples;
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The same render runs twice per fixture, first without a key and then with one. These fixtures
// add what their sidechain pins hear to the main signal, so the difference between output and
// input is exactly what fxhost fed to those pins.
TEST(Wiring, SidechainInputsGetTheSidechainFileOrSilence) {
  ScratchDir dir;
  const size_t frames = 3000;
  WriteAudio(dir / "in.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, Ramp(frames, 2));
  // A shorter stereo key: the plug-in hears silence after its end.
  std::vector<float> key;
  for (size_t i = 0; i < 1000; ++i) key.insert(key.end(), {0.25f, 0.125f});
  WriteAudio(dir / "key.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, key);
  const Audio in = ReadAudio(dir / "in.wav");
  for (const char* plugin : {"sidechain3", "sidechain4"}) {
    SCOPED_TRACE(plugin);
    const ToolRun info = RunFxhost({"info", FixturePath(plugin)});
    // "sidechain" has nine letters, so plugin[9] is the digit that tells the two fixtures apart:
    // '3' has one key pin, '4' has two.
    EXPECT_TRUE(Has(info.out, std::string("inputs         ") + (plugin[9] == '3' ? "3 (2 main, 1" : "4 (2 main, 2") + " sidechain)\n"))
        << info.out;

    const ToolRun silent = RunFxhost({"render", FixturePath(plugin), dir / "in.wav", dir / "silent.wav"});
    ASSERT_EQ(silent.status, 0) << silent.err;
    EXPECT_TRUE(Has(silent.err, "sidechain input")) << silent.err;
    EXPECT_TRUE(Has(silent.err, "they get silence (--sidechain FILE feeds them)")) << silent.err;
    // Comparing whole vectors also checks the length: 6000 samples, with nothing added by the
    // unfed pins.
    EXPECT_EQ(ReadAudio(dir / "silent.wav").samples, in.samples) << "stereo main in, stereo main out";

    const ToolRun keyed = RunFxhost({"render", FixturePath(plugin), dir / "in.wav", dir / "keyed.wav", "--sidechain", dir / "key.wav"});
    ASSERT_EQ(keyed.status, 0) << keyed.err;
    const Audio out = ReadAudio(dir / "keyed.wav");
    ASSERT_EQ(out.frames(), frames);
    // One key pin hears the stereo key mixed down; two hear it as it is.
    const float left = plugin[9] == '3' ? 0.1875f : 0.25f, right = plugin[9] == '3' ? 0.1875f : 0.125f;
    // The key lasts 1000 of the 3000 frames, so the last 2000 must equal the input. For one key
    // pin the mix is the average, (0.25 + 0.125) / 2 = 0.1875. All three key values are multiples
    // of 1/2048, so the sums are exact.
    for (size_t i = 0; i < frames; ++i) {
      ASSERT_EQ(out.at(i, 0), in.at(i, 0) + (i < 1000 ? left : 0.0f)) << i;
      ASSERT_EQ(out.at(i, 1), in.at(i, 1) + (i < 1000 ? right : 0.0f)) << i;
    }
  }
  // A key for a chain with nowhere to put it is an error rather than an ignored option.
  const ToolRun noKeys = RunFxhost({"render", FixturePath("thru"), dir / "in.wav", dir / "x.wav", "--sidechain", dir / "key.wav"});
  EXPECT_EQ(noKeys.status, 2);
  EXPECT_TRUE(Has(noKeys.err, "has no sidechain inputs")) << noKeys.err;
}

// Each channel through an instance of its own: one instance serving both would carry the
// left channel's last sample into the right channel.
TEST(Wiring, MonoPluginRunsOneInstancePerChannelWithTheSameSettings) {
  ScratchDir dir;
  const size_t frames = 2500;
  WriteAudio(dir / "in.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, Ramp(frames, 2));
  // With 2500 frames in blocks of 100, the delayed sample has to survive 24 block boundaries. The
  // expected gain is twice the parameter, 0.25 giving 0.5, and it is checked on both channels, so
  // a setting that reached only one instance would fail.
  const ToolRun run = RunFxhost({"render", FixturePath("mono_delay"), dir / "in.wav", dir / "out.wav", "--param", "0=0.25",
                                 "--block", "100"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Has(run.err, "is mono: each channel runs through an instance of its own")) << run.err;
  EXPECT_TRUE(Has(RunFxhost({"info", FixturePath("mono_delay")}).out, "inputs         1 (mono: a stereo file runs one instance per channel)\n"));
  const Audio in = ReadAudio(dir / "in.wav"), out = ReadAudio(dir / "out.wav");
  ASSERT_EQ(out.info.channels, 2);
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(out.at(0, c), 0.0f);
    for (size_t i = 1; i < frames; ++i) ASSERT_EQ(out.at(i, c), in.at(i - 1, c) * 0.5f) << c << " " << i;
  }
}

// A plug-in that hands out one effect record for every entry call cannot run twice: refused,
// never driven as two instances that are one.
TEST(Wiring, APluginThatCannotMakeASecondInstanceIsRefused) {
  ScratchDir dir;
  // Two ways to need a second instance: a mono plug-in on a file with more than one channel, and
  // the same plug-in named twice in a chain.
  const std::vector<std::vector<std::string>> cases = {
      {"render", FixturePath("mono_thru"), ExampleClip(), dir / "out.wav"},
      {"render", FixturePath("probe"), FixturePath("probe"), ExampleClip(), dir / "out.wav"},
  };
  for (const auto& args : cases) {
    const ToolRun run = RunFxhost(args);
    EXPECT_FALSE(run.crashed);
    EXPECT_EQ(run.status, 4) << run.err;
    EXPECT_TRUE(Has(run.err, "gave the same effect for a second instance")) << run.err;
  }
  // Files() lists hidden names too, so this also rules out a leftover temporary file.
  EXPECT_TRUE(dir.Files().empty());
}

TEST(Wiring, InfoShowsNamesUnitsProgramsAndSurvivesACrashingQuestion) {
  // Program 1 is expected to bring its own values: Gain at 0.25, which the plug-in displays as
  // 0.50.
  const ToolRun named = RunFxhost({"info", FixturePath("named"), "--program", "1"});
  ASSERT_EQ(named.status, 0) << named.err;
  for (const char* line : {"programs       3\n      0  Unity\n      1  Quiet\n      2  Off\n", "program        1 \"Quiet\"\n",
                           "\n      0  0.25        Gain                    0.50 dB\n", "\n      1  0.5         Tone\n"})
    EXPECT_TRUE(Has(named.out, line)) << line << named.out;

  // The parameter is given as "gain" but is called "Gain": names match whatever their case. No
  // program is chosen here, so the report must show program 0.
  const ToolRun json = RunFxhost({"info", FixturePath("named"), "--json", "--param", "gain=1"});
  ASSERT_EQ(json.status, 0) << json.err;
  for (const char* part : {"\"uniqueIdText\": \"tStd (0x74537464)\"", "\"latency\": 0", "\"program\": 0",
                           "{\"index\": 2, \"name\": \"Off\"}", "\"flags\": [\"replacing\"]",
                           "{\"index\": 0, \"name\": \"Gain\", \"value\": 1, \"display\": \"2.00\", \"label\": \"dB\"}",
                           "\"editorSize\": null"})
    EXPECT_TRUE(Has(json.out, part)) << part << json.out;
  // The object has to be all of standard output, or a JSON parser reading it would stumble over
  // the extra text.
  EXPECT_EQ(json.out.front(), '{');
  EXPECT_EQ(json.out.substr(json.out.size() - 2), "}\n");

  // Asking this plug-in for its editor size crashes it. The question may cost only its own answer:
  // fxhost still exits with 0 and reports the rest.
  const ToolRun crash = RunFxhost({"info", FixturePath("crash_rect")});
  EXPECT_EQ(crash.status, 0) << crash.err;
  EXPECT_TRUE(Has(crash.out, "editor         unknown\n")) << crash.out;
  EXPECT_TRUE(Has(crash.out, "parameters     3\n")) << crash.out;
  const ToolRun crashJson = RunFxhost({"info", FixturePath("crash_rect"), "--json"});
  EXPECT_EQ(crashJson.status, 0);
  // A null size alone is ambiguous, as the plug-in above reports it too; hasEditor tells an
  // unknown size from no editor.
  EXPECT_TRUE(Has(crashJson.out, "\"hasEditor\": true,\n  \"editorSize\": null")) << crashJson.out;
}

TEST(Wiring, ParametersByNameAndProgramsSetWhatTheyName) {
  ScratchDir dir;
  WriteAudio(dir / "in.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, Ramp(1000, 2));
  const Audio in = ReadAudio(dir / "in.wav");
  struct Case {
    std::vector<std::string> options;
    float gain;
  };
  // The gain is twice the parameter's value. Program 2 sets it to 0, so in the last case the
  // reverse order would end in silence instead of 2.0.
  const Case cases[] = {
      {{"--param", "GAIN=0.25"}, 0.5f},
      {{"--program", "2"}, 0.0f},
      {{"--program", "2", "--param", "Gain=1"}, 2.0f},  // the program first, then the parameters
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"render", FixturePath("named"), dir / "in.wav", dir / "out.wav"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ToolRun run = RunFxhost(args);
    ASSERT_EQ(run.status, 0) << run.err;
    const Audio out = ReadAudio(dir / "out.wav");
    // Scaling by 0.5 or 2 is exact here, and with gain 0 a negative sample may become -0.0, which
    // still compares equal to 0.0.
    for (size_t i = 0; i < out.samples.size(); ++i) ASSERT_EQ(out.samples[i], in.samples[i] * c.gain) << i;
  }
  struct Refusal {
    std::vector<std::string> options;
    const char* said;
  };
  // Program 3 is one past the last, as numbering starts at 0. The name "tone" fits two parameters
  // once case is ignored, and it is refused rather than settled by taking the first.
  const Refusal refusals[] = {
      {{"--param", "Volume=1"}, "no parameter named 'Volume': the plug-in has parameters 0 to 2"},
      {{"--program", "3"}, "no program 3: the plug-in has programs 0 to 2"},
      {{"--param", "tone=1"}, "several parameters are named 'tone' (1 and 2); give the index instead"},
  };
  for (const Refusal& r : refusals) {
    std::vector<std::string> args{"render", FixturePath("named"), dir / "in.wav", dir / "new.wav"};
    args.insert(args.end(), r.options.begin(), r.options.end());
    const ToolRun run = RunFxhost(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Has(run.err, r.said)) << run.err;
  }
  // Only in.wav and out.wav may exist; a refused run must not create new.wav or leave a temporary
  // file.
  EXPECT_EQ(dir.Files().size(), 2u);
}

// A delay of 100 frames with blocks of 64 ends inside the second block, 36 frames in, so the
// frames to drop are not a whole number of blocks.
TEST(Wiring, DeclaredDelayIsCompensatedUnlessKept) {
  ScratchDir dir;
  const size_t frames = 1500, delay = 100;
  WriteAudio(dir / "in.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, Ramp(frames, 2));
  const Audio in = ReadAudio(dir / "in.wav");
  const ToolRun aligned = RunFxhost({"render", FixturePath("delayed"), dir / "in.wav", dir / "aligned.wav", "--block", "64"});
  ASSERT_EQ(aligned.status, 0) << aligned.err;
  EXPECT_TRUE(Has(aligned.err, "removing the plug-ins' declared delay of 100 frames")) << aligned.err;
  // Equal vectors mean equal lengths: besides dropping the first 100 frames, fxhost has to run the
  // plug-in 100 frames past the input's end to get the last ones out.
  EXPECT_EQ(ReadAudio(dir / "aligned.wav").samples, in.samples);

  // Two in series: both delays are removed.
  const ToolRun chained = RunFxhost({"render", FixturePath("delayed"), FixturePath("delayed"), dir / "in.wav", dir / "two.wav"});
  ASSERT_EQ(chained.status, 0) << chained.err;
  // Removing only one of the two delays would leave 100 frames of silence at the start.
  EXPECT_EQ(ReadAudio(dir / "two.wav").samples, in.samples);

  const ToolRun kept = RunFxhost({"render", FixturePath("delayed"), dir / "in.wav", dir / "kept.wav", "--keep-latency"});
  ASSERT_EQ(kept.status, 0) << kept.err;
  const Audio out = ReadAudio(dir / "kept.wav");
  // The length stays that of the input even with the delay kept, so the input's last 100 frames do
  // not appear in the output. Frame 100 holds the input's frame 0.
  ASSERT_EQ(out.frames(), frames);
  for (size_t i = 0; i < frames; ++i)
    for (int c = 0; c < 2; ++c) ASSERT_EQ(out.at(i, c), i < delay ? 0.0f : in.at(i - delay, c)) << i;
}

// Each plug-in of a chain keeps its own settings; an integer output that clips says so, even
// with -q, which silences the notes.
TEST(Wiring, ChainOfPluginsEachWithItsOwnParameters) {
  ScratchDir dir;
  WriteAudio(dir / "in.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, Ramp(1000, 2));
  const Audio in = ReadAudio(dir / "in.wav");
  // Each --param belongs to the plug-in named before it. The gains 0.5 and 2 cancel out only if
  // each reaches its own instance of the same plug-in.
  const ToolRun run = RunFxhost({"render", FixturePath("named"), "--param", "Gain=0.25", FixturePath("named"), "--param",
                                 "Gain=1", FixturePath("thru"), dir / "in.wav", dir / "out.wav"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadAudio(dir / "out.wav").samples, in.samples);  // x0.5, then x2

  // Doubled, these become 0.5, 1.5, -1.2 and 1.0. Two of them pass full scale, and the mono file
  // comes out on both of the plug-in's channels, which makes the 4 clipped samples; exactly 1.0 is
  // not counted. The peak is 20 log10(1.5), about +3.5 dBFS.
  WriteAudio(dir / "loud.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 44100, {0.25f, 0.75f, -0.6f, 0.5f});
  const ToolRun clipped = RunFxhost({"render", FixturePath("named"), dir / "loud.wav", dir / "loud16.wav", "--param", "0=1",
                                     "--format", "pcm16", "-q"});
  ASSERT_EQ(clipped.status, 0) << clipped.err;
  EXPECT_EQ(clipped.err, "fxhost: warning: 4 samples clipped (peak +3.5 dBFS); lower the level or write floats with --format float\n");
  // At the plug-in's default gain of 1 the peak stays 0.75, which is about -2.5 dBFS. Without -q
  // the level is reported as a note instead of a warning.
  const ToolRun clean = RunFxhost({"render", FixturePath("named"), dir / "loud.wav", dir / "soft16.wav", "--format", "pcm16"});
  EXPECT_EQ(clean.err, "fxhost: note: peak -2.5 dBFS, nothing clipped\n");
}

}  // namespace
