// The output format: the input's unless --format names another, and only what can be written.
#include <gtest/gtest.h>
#include <sndfile.h>

#include "Failure.h"
#include "OutputFormat.h"

namespace fxhost {
namespace {

TEST(OutputFormat, ChoiceAppliesOverTheInputsFormat) {
  struct Case {
    int input;
    const char* choice;  // nullptr: no --format
    int expected;
  };
  const Case cases[] = {
      {SF_FORMAT_WAV | SF_FORMAT_PCM_24, nullptr, SF_FORMAT_WAV | SF_FORMAT_PCM_24},
      {SF_FORMAT_AIFF | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG, nullptr, SF_FORMAT_AIFF | SF_FORMAT_PCM_16 | SF_ENDIAN_BIG},
      {SF_FORMAT_WAV | SF_FORMAT_PCM_16, "float", SF_FORMAT_WAV | SF_FORMAT_FLOAT},
      {SF_FORMAT_WAV | SF_FORMAT_PCM_24, "flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
      // FLAC holds no floats: the container's best integer encoding instead.
      {SF_FORMAT_WAV | SF_FORMAT_FLOAT, "flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
      {SF_FORMAT_WAV | SF_FORMAT_PCM_16, "ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
      {SF_FORMAT_FLAC | SF_FORMAT_PCM_16, "wav:pcm8", SF_FORMAT_WAV | SF_FORMAT_PCM_U8},
      // MP3 data stays in MP3 files: libsndfile accepts it inside WAV but cannot write it there.
      {SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, "wav", SF_FORMAT_WAV | SF_FORMAT_PCM_24},
  };
  for (const Case& c : cases) {
    const FormatChoice choice = c.choice ? ParseFormatChoice(c.choice) : FormatChoice{};
    EXPECT_EQ(ResolveOutputFormat(c.input, choice, 2, 44100), c.expected) << (c.choice ? c.choice : "none");
  }
}

TEST(OutputFormat, OutputExtensionNamesTheContainerWhenItDiffers) {
  const int wav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  struct Case {
    const char* path;
    int input, container, encoding;
  };
  const Case cases[] = {
      {"out.flac", wav16, SF_FORMAT_FLAC, 0},
      {"dir/Out.AIFF", wav16, SF_FORMAT_AIFF, 0},
      {"out.wav", SF_FORMAT_AIFF | SF_FORMAT_PCM_16, SF_FORMAT_WAV, 0},
      {"out.wav", SF_FORMAT_WAVEX | SF_FORMAT_PCM_24, 0, 0},  // already a .wav container
      {"out.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 0, 0},
      {"out.opus", wav16, SF_FORMAT_OGG, SF_FORMAT_OPUS},
      {"out.opus", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 0, SF_FORMAT_OPUS},
      {"out.ogg", SF_FORMAT_OGG | SF_FORMAT_OPUS, 0, 0},  // an Ogg input keeps its codec
      {"out.mp3", wav16, SF_FORMAT_MPEG, SF_FORMAT_MPEG_LAYER_III},
  };
  for (const Case& c : cases) {
    const FormatChoice choice = FormatForFileName(c.path, c.input);
    EXPECT_EQ(choice.container, c.container) << c.path;
    EXPECT_EQ(choice.encoding, c.encoding) << c.path;
  }
  EXPECT_EQ(ResolveOutputFormat(wav16, FormatForFileName("x.opus", wav16), 2, 48000), SF_FORMAT_OGG | SF_FORMAT_OPUS);
}

// A file name that does not say a format libsndfile writes is refused, never written as WAV;
// a stream (FIFO, device, standard output) keeps the input's format instead.
TEST(OutputFormat, UnknownExtensionsAreRefusedWithTheListThatWorks) {
  const int wav16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  for (const char* path : {"out", "out.xyz", "take.flac/out", "out.raw"}) {
    try {
      FormatForFileName(path, wav16);
      ADD_FAILURE() << "accepted " << path;
    } catch (const Failure& f) {
      EXPECT_EQ(f.status(), ExitStatus::Usage);
      EXPECT_NE(std::string(f.what()).find(".wav .wave .w64"), std::string::npos) << f.what();
      EXPECT_NE(std::string(f.what()).find("--format"), std::string::npos) << f.what();
    }
    EXPECT_EQ(FormatForStreamName(path, wav16).container, 0) << path;
  }
  EXPECT_EQ(FormatForStreamName("/tmp/fifo.flac", wav16).container, SF_FORMAT_FLAC);
  EXPECT_EQ(ParseFormatChoice("opus").container, SF_FORMAT_OGG);
}

TEST(OutputFormat, RefusesAnEncodingTheContainerCannotHold) {
  try {
    ResolveOutputFormat(SF_FORMAT_WAV | SF_FORMAT_PCM_16, ParseFormatChoice("flac:float"), 2, 44100);
    ADD_FAILURE() << "FLAC with floats accepted";
  } catch (const Failure& f) {
    EXPECT_EQ(f.status(), ExitStatus::Usage);
    EXPECT_NE(std::string(f.what()).find("choose another --format"), std::string::npos) << f.what();
  }
  EXPECT_EQ(DescribeFormat(SF_FORMAT_WAV | SF_FORMAT_PCM_24), "WAV, 24-bit PCM");
}

}  // namespace
}  // namespace fxhost
