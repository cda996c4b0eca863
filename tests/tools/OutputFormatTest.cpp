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
  };
  for (const Case& c : cases) {
    const FormatChoice choice = c.choice ? ParseFormatChoice(c.choice) : FormatChoice{};
    EXPECT_EQ(ResolveOutputFormat(c.input, choice, 2, 44100), c.expected) << (c.choice ? c.choice : "none");
  }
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
