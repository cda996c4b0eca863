// Renders through the test plug-ins: what the effect is told (song position, pins), how the
// samples travel (block edges, tail, mono files, accumulating effects) and exact round trips.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "ProbeSlots.h"
#include "VstInterface.h"
#include "ToolTestSupport.h"

namespace {

// A signal that differs from sample to sample and from channel to channel.
std::vector<float> Ramp(size_t frames, int channels) {
  std::vector<float> samples(frames * static_cast<size_t>(channels));
  // Values run from -1000/1024 to 999/1024, so nothing reaches full scale, and dividing by a power
  // of two makes each one exact in a float. That is what allows plain equality checks later. Index
  // 0 gives -0.9765625 and index 1000 gives 0; in a stereo signal a frame's two channels are one
  // step apart, which exposes swapped channels.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(static_cast<int>(i % 2000) - 1000) / 1024.0f;
  return samples;
}

TEST(Render, TellsTheEffectTheSongPositionOfEveryBlock) {
  ScratchDir dir;
  const int rate = 48000, block = 256;
  // That makes 10340 frames: 40 full blocks and one of 100. The checks below read at block start
  // plus slot number, so each slot must lie below 100 to fall inside the last block.
  const size_t frames = 40 * block + 100;  // the last block is a short one
  WriteAudio(dir / "in.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, rate, Ramp(frames, 1));
  const ToolRun run = RunFxhost({"render", FixturePath("probe"), dir / "in.wav", dir / "out.wav", "--block", "256",
                                 "--tempo", "90", "--timesig", "6/8", "--param", "0=0.75"});
  ASSERT_EQ(run.status, 0) << run.err;
  // A successful render must print nothing on standard error, which goes to a file here, not a
  // terminal.
  EXPECT_EQ(run.err, "");
  const Audio out = ReadAudio(dir / "out.wav");
  // The input is mono but the probe has two outputs, and the file gets a channel for each: the
  // left one carries the audio, the right one the values the probe was told.
  ASSERT_EQ(out.info.channels, 2);
  ASSERT_EQ(out.frames(), frames);
  EXPECT_EQ(out.info.samplerate, rate);
  const Audio in = ReadAudio(dir / "in.wav");
  for (size_t b = 0; b * block < frames; ++b) {
    const size_t start = b * block;
    // Seconds times beats per second: block 40 starts at frame 10240, which is 10240 / 48000 * 1.5
    // = 0.32 quarter notes. A 6/8 bar lasts three quarter notes, so every block here lies in the
    // first bar and its expected bar start is 0.
    const double ppq = static_cast<double>(start) / rate * 90.0 / 60.0;
    SCOPED_TRACE(b);
    EXPECT_FLOAT_EQ(out.at(start + kSlotPpqPos, 1), static_cast<float>(ppq));
    EXPECT_FLOAT_EQ(out.at(start + kSlotBarStart, 1), static_cast<float>(std::floor(ppq / 3.0) * 3.0));
    EXPECT_EQ(out.at(start + kSlotTempo, 1), 90.0f);
    EXPECT_EQ(out.at(start + kSlotNumerator, 1), 6.0f);
    EXPECT_EQ(out.at(start + kSlotDenominator, 1), 8.0f);
    EXPECT_EQ(out.at(start + kSlotSamplePos, 1), static_cast<float>(start));
    EXPECT_EQ(out.at(start + kSlotSampleRate, 1), static_cast<float>(rate));
    // The flags travel as a float sample and are turned back into an integer for the bit test; a
    // float holds whole numbers exactly up to 2^24.
    const int flags = static_cast<int>(out.at(start + kSlotFlags, 1));
    EXPECT_TRUE(flags & kVstTransportPlaying);
    // A mono file: the second input is reported unconnected and carries the same signal.
    EXPECT_EQ(out.at(start + kSlotSecondInputConnected, 1), 0.0f);
    EXPECT_EQ(out.at(start + kSlotSecondInputCopy, 1), 1.0f);
    EXPECT_EQ(out.at(start + kSlotParam0, 1), 0.75f);
    EXPECT_EQ(out.at(start + kSlotNotANumber, 1), 0.0f);  // no NaN reaches the file
  }
  // The accumulating entry was used, on cleared buffers: the left output is the input exactly.
  for (size_t i = 0; i < frames; ++i) ASSERT_EQ(out.at(i, 0), in.at(i, 0)) << i;
}

TEST(Render, StereoFileConnectsBothInputsAndTheTailRingsOut) {
  ScratchDir dir;
  const size_t frames = 1000;
  WriteAudio(dir / "in.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, Ramp(frames, 2));
  const ToolRun run = RunFxhost({"render", FixturePath("probe"), dir / "in.wav", dir / "out.wav", "--block", "100",
                                 "--tail", "0.01"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Audio out = ReadAudio(dir / "out.wav");
  // 0.01 s at 44100 Hz is 441 extra frames, 1441 in all: fourteen blocks of 100 and a last one of
  // 41 that starts at frame 1400.
  ASSERT_EQ(out.frames(), frames + 441);
  EXPECT_EQ(out.at(kSlotSecondInputConnected, 1), 1.0f);
  // The tail is rendered in blocks like the rest, with the song position running on.
  EXPECT_FLOAT_EQ(out.at(1400 + kSlotSamplePos, 1), 1400.0f);
  // The left output is a copy of the input, so zeros here show that the effect was fed silence
  // after the end of the file and not leftovers of the last block.
  for (size_t i = frames; i < out.frames(); ++i) ASSERT_EQ(out.at(i, 0), 0.0f) << i;
}

TEST(Render, PcmAndFloatFilesComeBackExactlyThroughAPassThrough) {
  ScratchDir dir;
  // 24-bit: every corner of the range, including both full-scale codes.
  std::vector<int> pcm;
  // The product passes 32 bits, hence the 64-bit arithmetic. The odd multiplier gives 4000
  // different codes spread over the range: 0 becomes -8388608 and 1 becomes 3635633 - 8388608 =
  // -4752975. With the two extremes added there are 4002 values, an even number, as whole stereo
  // frames need.
  for (int i = 0; i < 4000; ++i) pcm.push_back(static_cast<int>((static_cast<int64_t>(i) * 2654435761LL) % (1 << 24)) - (1 << 23));
  pcm.push_back(-(1 << 23));
  pcm.push_back((1 << 23) - 1);
  // The extremes still fit an int: -8388608 * 256 is exactly -2^31, and 8388607 * 256 is
  // 2147483392.
  for (int& v : pcm) v *= 256;  // libsndfile's integer interface is left-aligned in 32 bits
  WriteInts(dir / "in24.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24, 2, 96000, pcm);
  ASSERT_EQ(RunFxhost({"render", FixturePath("thru"), dir / "in24.wav", dir / "out24.wav"}).status, 0);
  const Audio out24 = ReadAudio(dir / "out24.wav");
  EXPECT_EQ(out24.info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_24);
  EXPECT_EQ(out24.info.samplerate, 96000);
  // Compared as integers so that no conversion in the test hides a changed bit. The effect works
  // on 32-bit floats, whose 24-bit significand holds each of these codes exactly.
  EXPECT_EQ(ReadInts(dir / "out24.wav"), pcm);

  // Float: values past full scale and tiny ones survive untouched.
  std::vector<float> floats = Ramp(3000, 2);
  floats[10] = 1.75f;
  floats[11] = -3.5f;
  floats[12] = 1e-30f;
  WriteAudio(dir / "inf.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 44100, floats);
  ASSERT_EQ(RunFxhost({"render", FixturePath("thru"), dir / "inf.wav", dir / "outf.wav"}).status, 0);
  const Audio outF = ReadAudio(dir / "outf.wav");
  EXPECT_EQ(outF.info.format, SF_FORMAT_WAV | SF_FORMAT_FLOAT);
  EXPECT_EQ(outF.samples, floats);
}

TEST(Render, ExtensionAndFormatOptionChangeTheFileNotTheSamples) {
  ScratchDir dir;
  const std::vector<float> clip = ReadAudio(ExampleClip()).samples;
  struct Case {
    const char* name;
    std::vector<std::string> options;
    int format;
  };
  // An extension alone changes the container and keeps the 16-bit encoding. A container named by
  // --format settles the matter for a name like .data that says nothing, and an encoding alone
  // combines with the extension, as in deeper.flac.
  const Case cases[] = {
      {"same.wav", {}, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
      {"by-extension.flac", {}, SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
      {"by-option.data", {"--format", "flac"}, SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
      {"deeper.flac", {"--format", "pcm24"}, SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
      {"floats.wav", {"--format", "wav:float"}, SF_FORMAT_WAV | SF_FORMAT_FLOAT},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"render", FixturePath("thru"), ExampleClip(), dir / c.name};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ToolRun run = RunFxhost(args);
    ASSERT_EQ(run.status, 0) << c.name << run.err;
    const Audio out = ReadAudio(dir / c.name);
    EXPECT_EQ(out.info.format, c.format) << c.name;
    // Each format in the table holds 16-bit samples without loss, so the clip must come back equal
    // even where the encoding is deeper. A lossy format could not join this table.
    EXPECT_EQ(out.samples, clip) << c.name;
  }
}

// Opus and MP3 by their extensions, MP3 read back; a name that says no format writes nothing.
TEST(Render, CompressedFormatsByExtensionAndUnknownOnesRefused) {
  ScratchDir dir;
  // 4800 stereo frames, a tenth of a second, at 48000 Hz, one of the few rates Opus accepts.
  WriteAudio(dir / "in.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 48000, std::vector<float>(2 * 4800, 0.25f));
  const ToolRun opus = RunFxhost({"render", FixturePath("thru"), dir / "in.wav", dir / "out.opus"});
  ASSERT_EQ(opus.status, 0) << opus.err;
  EXPECT_EQ(ReadAudio(dir / "out.opus").info.format, SF_FORMAT_OGG | SF_FORMAT_OPUS);
  const ToolRun mp3 = RunFxhost({"render", FixturePath("thru"), dir / "in.wav", dir / "out.mp3"});
  // MP3 support depends on how libsndfile was built, so either outcome passes: a file that reads
  // back, or a refusal with a clear message.
  if (mp3.status == 0) {
    EXPECT_EQ(ReadAudio(dir / "out.mp3").info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_MPEG);
    const ToolRun back = RunFxhost({"render", FixturePath("thru"), dir / "out.mp3", dir / "back.wav"});
    ASSERT_EQ(back.status, 0) << back.err;
    // Only a lower bound, because MP3 codes whole blocks of samples and its delay and padding can
    // change the length from 4800 frames.
    EXPECT_GT(ReadAudio(dir / "back.wav").frames(), 4000u);
  } else {
    EXPECT_NE(mp3.err.find("cannot write .mp3 files"), std::string::npos) << mp3.err;  // a libsndfile without MP3
  }
  // Counted here instead of written as a number, since the MP3 branch above decides how many files
  // exist by now. The refused names must add none.
  const size_t files = dir.Files().size();
  for (const char* name : {"out.xyz", "out", "out.raw"}) {
    const ToolRun run = RunFxhost({"render", FixturePath("thru"), dir / "in.wav", dir / name});
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_NE(run.err.find("; use one of .wav"), std::string::npos) << run.err;
  }
  EXPECT_EQ(dir.Files().size(), files);
}

TEST(Render, MonoEffectWritesAMonoFile) {
  ScratchDir dir;
  WriteAudio(dir / "in.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, Ramp(5000, 1));
  ASSERT_EQ(RunFxhost({"render", FixturePath("mono_thru"), dir / "in.wav", dir / "out.wav"}).status, 0);
  const Audio out = ReadAudio(dir / "out.wav");
  EXPECT_EQ(out.info.channels, 1);
  // The expected samples are read back from the input file, not taken from Ramp, so both sides
  // have been through the same 16-bit encoding.
  EXPECT_EQ(out.samples, ReadAudio(dir / "in.wav").samples);
}

TEST(Render, ParamsAndInfoShowWhatTheEffectDeclaresAndHolds) {
  const ToolRun params = RunFxhost({"params", FixturePath("probe"), "--set", "1=0.5", "--set", "3=1"});
  ASSERT_EQ(params.status, 0) << params.err;
  EXPECT_NE(params.out.find("parameters     4\n"), std::string::npos) << params.out;
  // The line breaks at both ends make this match the whole row, so a longer number such as 0.50 or
  // extra text after the name would fail. The two rows together show that a repeated --set is
  // applied to each index it names.
  EXPECT_NE(params.out.find("\n      1  0.5         Depth\n"), std::string::npos) << params.out;
  EXPECT_NE(params.out.find("\n      3  1           Depth\n"), std::string::npos) << params.out;

  const ToolRun info = RunFxhost({"info", FixturePath("probe")});
  ASSERT_EQ(info.status, 0) << info.err;
  // The id is shown as text and in hex, highest byte first: 0x74 0x50 0x72 0x62 are the ASCII
  // codes of t, P, r and b.
  for (const char* line : {"entry          VSTPluginMain\n", "unique id      tPrb (0x74507262)\n", "inputs         2\n",
                           "outputs        2\n", "programs       1\n", "flags          none\n", "editor         none\n",
                           "\n      0  0           Depth\n"})
    EXPECT_NE(info.out.find(line), std::string::npos) << line << info.out;
}

}  // namespace
