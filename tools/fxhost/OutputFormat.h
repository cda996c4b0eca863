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

// The format that the output file's extension asks for (out.flac: FLAC, out.opus: Ogg Opus),
// with 0 in the container when it is the input's own. Extensions shared by several containers
// (.wav) keep the input's container where it is one of them. Throws a usage Failure, listing
// the extensions that work, for a name without one or with one this libsndfile cannot write.
FormatChoice FormatForFileName(const std::string& path, int inputFormat);
// The same for a stream's name, which needs no extension: an unknown one keeps the input's.
FormatChoice FormatForStreamName(const std::string& path, int inputFormat);

// The complete libsndfile format to write: the choice applied over the input's format. Throws
// a Failure when libsndfile cannot write that format with these channels and rate.
int ResolveOutputFormat(int inputFormat, FormatChoice choice, int channels, int sampleRate);

// True for encodings that store integers (PCM, A-law, ADPCM...): they clip past full scale.
bool IsIntegerEncoding(int format);

// "WAV, 24-bit PCM" and the like, for messages and the info output.
std::string DescribeFormat(int format);

// The names --format accepts, for the help text and messages: "wav w64 ..." and "pcm8 ...".
std::string ContainerNames();
std::string EncodingNames();
// The output extensions this libsndfile writes (".wav .flac ..."), and the containers that
// can be streamed into a pipe ("au flac ogg ...").
std::string WritableExtensions();
std::string StreamableContainerNames();

}  // namespace fxhost
