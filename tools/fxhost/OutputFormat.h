// The output file's format: the input's by default, or a container and an encoding that the
// user names with --format (wav, flac:pcm24, float, ...), checked against what libsndfile writes.
#pragma once

#include <string>

namespace fxhost {

// libsndfile format codes; 0 in either field keeps the input's.
struct FormatChoice {
  int container = 0;
  int encoding = 0;
};

// Parses CONTAINER, ENCODING or CONTAINER:ENCODING; throws a usage Failure for unknown names.
FormatChoice ParseFormatChoice(const std::string& text);

// The container that the output file's extension asks for (out.flac: FLAC) when it is not
// the input's own, otherwise 0. Extensions shared by several containers (.wav) keep the
// input's container where it is one of them.
int ContainerForFileName(const std::string& path, int inputFormat);

// The complete libsndfile format to write: the choice applied over the input's format. Throws
// a Failure when libsndfile cannot write that format with these channels and rate.
int ResolveOutputFormat(int inputFormat, FormatChoice choice, int channels, int sampleRate);

// "WAV, 24-bit PCM" and the like, for messages and the info output.
std::string DescribeFormat(int format);

// The names --format accepts, for the help text and messages: "wav w64 ..." and "pcm8 ...".
std::string ContainerNames();
std::string EncodingNames();

}  // namespace fxhost
