// Names of containers and encodings, and the choice of the output format.
#include "OutputFormat.h"

#include <sndfile.h>

#include <initializer_list>

#include "Failure.h"

namespace fxhost {
namespace {

// Works out which libsndfile format code the output is written in. The --format text or the output
// name's extension gives a partial choice, where 0 means keep the input's; ResolveOutputFormat
// merges it with the input's format and returns only a combination that sf_format_check accepts.
// Constant tables drive the lookups by name and by code as well as the name lists in the messages.
// No state is kept between calls, and a format that cannot be used ends in a usage Failure.
struct NamedFormat {
  const char* name;
  int code;
  const char* description;
};

// Each code holds only the container bits, so it can be ORed with an encoding from kEncodings and
// compared with a format masked by SF_FORMAT_TYPEMASK. The row order is the order in which
// ContainerNames lists them.
constexpr NamedFormat kContainers[] = {
    {"wav", SF_FORMAT_WAV, "WAV"},       {"wavex", SF_FORMAT_WAVEX, "WAVE_FORMAT_EXTENSIBLE"},
    {"w64", SF_FORMAT_W64, "Wave64"},    {"rf64", SF_FORMAT_RF64, "RF64"},
    {"aiff", SF_FORMAT_AIFF, "AIFF"},    {"caf", SF_FORMAT_CAF, "CAF"},
    {"au", SF_FORMAT_AU, "AU"},          {"flac", SF_FORMAT_FLAC, "FLAC"},
    {"ogg", SF_FORMAT_OGG, "Ogg"},       {"mp3", SF_FORMAT_MPEG, "MP3"},
};

// The signed code for pcm8 stands for both kinds of 8-bit PCM: ResolveOutputFormat swaps in the
// unsigned one where the container needs it, and DescribeFormat folds unsigned back to signed
// before looking here.
constexpr NamedFormat kEncodings[] = {
    {"pcm8", SF_FORMAT_PCM_S8, "8-bit PCM"},       {"pcm16", SF_FORMAT_PCM_16, "16-bit PCM"},
    {"pcm24", SF_FORMAT_PCM_24, "24-bit PCM"},     {"pcm32", SF_FORMAT_PCM_32, "32-bit PCM"},
    {"float", SF_FORMAT_FLOAT, "32-bit float"},    {"double", SF_FORMAT_DOUBLE, "64-bit float"},
    {"vorbis", SF_FORMAT_VORBIS, "Vorbis"},        {"opus", SF_FORMAT_OPUS, "Opus"},
};

const NamedFormat* FindName(const std::string& name, const NamedFormat* begin, const NamedFormat* end) {
  for (const NamedFormat* f = begin; f != end; ++f)
    if (name == f->name) return f;
  return nullptr;
}

// Matches the whole code, so callers mask a full format down to its container or its encoding
// first.
const NamedFormat* FindCode(int code, const NamedFormat* begin, const NamedFormat* end) {
  for (const NamedFormat* f = begin; f != end; ++f)
    if (code == f->code) return f;
  return nullptr;
}

// Tests the combination without opening a file. Channels and rate are part of the question, so a
// format accepted for one render can be refused for another.
bool Writable(int format, int channels, int sampleRate) {
  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = sampleRate;
  return sf_format_check(&info) == SF_TRUE;
}

// Eight-bit PCM is unsigned in WAV-like containers and signed elsewhere; the user says pcm8.
int EightBitFor(int container) {
  switch (container) {
    case SF_FORMAT_WAV: case SF_FORMAT_WAVEX: case SF_FORMAT_W64: case SF_FORMAT_RF64:
      return SF_FORMAT_PCM_U8;
    default:
      return SF_FORMAT_PCM_S8;
  }
}

struct Extension {
  const char* suffix;
  int containers[3];  // the first is chosen when the input's container is none of them
  int encoding;       // what the extension itself says of the encoding, or 0
};

// Rows with fewer than three containers are padded with zeros. A nonzero encoding is for
// extensions that promise more than a container: .opus and .ogg are both Ogg, but only .opus fixes
// what is inside.
constexpr Extension kExtensions[] = {
    {"wav", {SF_FORMAT_WAV, SF_FORMAT_WAVEX, SF_FORMAT_RF64}, 0},
    {"wave", {SF_FORMAT_WAV, SF_FORMAT_WAVEX, SF_FORMAT_RF64}, 0},
    {"w64", {SF_FORMAT_W64}, 0},
    {"rf64", {SF_FORMAT_RF64}, 0},
    {"aif", {SF_FORMAT_AIFF}, 0},
    {"aiff", {SF_FORMAT_AIFF}, 0},
    {"aifc", {SF_FORMAT_AIFF}, 0},
    {"caf", {SF_FORMAT_CAF}, 0},
    {"au", {SF_FORMAT_AU}, 0},
    {"snd", {SF_FORMAT_AU}, 0},
    {"flac", {SF_FORMAT_FLAC}, 0},
    {"ogg", {SF_FORMAT_OGG}, 0},
    {"oga", {SF_FORMAT_OGG}, 0},
    {"opus", {SF_FORMAT_OGG}, SF_FORMAT_OPUS},
    {"mp3", {SF_FORMAT_MPEG}, SF_FORMAT_MPEG_LAYER_III},
};

std::string LowerExtension(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  const std::string::size_type dot = path.rfind('.');
  // A dot before the last slash belongs to a folder: "mix.v2/out" has no extension, while
  // "mix.v2/OUT.WAV" gives "wav". A name ending in a dot also gives an empty string.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot + 1);
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext;
}

// An encoding the container can hold, to ask libsndfile whether it writes the container at all.
bool ContainerWritable(const Extension& e) {
  // One accepted probe is enough. PCM covers the ordinary containers, while Ogg and MP3 hold no
  // PCM and need their own codecs. Stereo at 44100 Hz is only a sample case; ResolveOutputFormat
  // checks the real channels and rate later.
  const int encodings[] = {e.encoding, SF_FORMAT_PCM_16, SF_FORMAT_VORBIS, SF_FORMAT_MPEG_LAYER_III};
  for (int encoding : encodings)
    if (encoding && Writable(e.containers[0] | encoding, 2, 44100)) return true;
  return false;
}

const Extension* FindExtension(const std::string& path) {
  const std::string ext = LowerExtension(path);
  // Null means either an unknown extension or one that cannot be written; callers do not learn
  // which.
  for (const Extension& e : kExtensions)
    if (ext == e.suffix) return ContainerWritable(e) ? &e : nullptr;
  return nullptr;
}

FormatChoice ChoiceFor(const Extension& e, int inputFormat) {
  const int input = inputFormat & SF_FORMAT_TYPEMASK;
  // Starts from the extension's first container and resets it to 0 if the input's is among those
  // listed. For out.wav, an RF64 input gives 0 and stays RF64, while a FLAC input gives WAV. The
  // extension's encoding is kept either way, so an Ogg Vorbis input written to out.opus still
  // becomes Opus.
  FormatChoice choice{e.containers[0], e.encoding};
  for (int container : e.containers)
    if (container == input) choice.container = 0;
  return choice;
}

}  // namespace

FormatChoice FormatForFileName(const std::string& path, int inputFormat) {
  const Extension* e = FindExtension(path);
  if (e) return ChoiceFor(*e, inputFormat);
  const std::string ext = LowerExtension(path);
  // The extension is read again only to word the message: a name without one and a name with an
  // unusable one fail differently.
  throw Failure(ExitStatus::Usage, (ext.empty() ? "'" + path + "' has no extension to tell the output format"
                                                : "cannot write ." + ext + " files") +
                                       "; use one of " + WritableExtensions() + ", or choose one with --format");
}

FormatChoice FormatForStreamName(const std::string& path, int inputFormat) {
  const Extension* e = FindExtension(path);
  // /dev/stdout has no extension and gives {0, 0}, which keeps the input's format, while a FIFO
  // named pipe.flac still selects FLAC.
  return e ? ChoiceFor(*e, inputFormat) : FormatChoice{};
}

std::string WritableExtensions() {
  std::string names;
  for (const Extension& e : kExtensions)
    if (ContainerWritable(e)) names += (names.empty() ? "." : " .") + std::string(e.suffix);
  return names;
}

std::string StreamableContainerNames() {
  // The containers that libsndfile writes without going back to fill in a header.
  std::string names;
  for (const char* name : {"au", "flac", "ogg", "mp3"})
    if (FindName(name, std::begin(kContainers), std::end(kContainers))) names += (names.empty() ? "" : " ") + std::string(name);
  // Opus is no container in kContainers, so it is added by hand; ParseFormatChoice accepts the
  // word alone and puts it into Ogg.
  return names + " opus";
}

FormatChoice ParseFormatChoice(const std::string& text) {
  FormatChoice choice;
  const std::string::size_type colon = text.find(':');
  // Without a colon, find returns npos and substr takes the whole text, so first is then the only
  // word given.
  const std::string first = text.substr(0, colon);
  const std::string second = colon == std::string::npos ? std::string() : text.substr(colon + 1);
  // Built only when a lookup fails, and it quotes the whole text rather than the half that did not
  // match.
  const auto bad = [&text]() {
    return Failure(ExitStatus::Usage, "unknown --format '" + text + "'; use CONTAINER, ENCODING or CONTAINER:ENCODING with containers " +
                                        ContainerNames() + " and encodings " + EncodingNames());
  };
  // Containers are tried first, and a lone word may then be an encoding. With a colon the first
  // half must be a container, so "pcm16:wav" and ":pcm16" are refused.
  if (const NamedFormat* c = FindName(first, std::begin(kContainers), std::end(kContainers))) {
    choice.container = c->code;
  } else if (colon == std::string::npos) {
    const NamedFormat* e = FindName(first, std::begin(kEncodings), std::end(kEncodings));
    if (!e) throw bad();
    choice.encoding = e->code;
    if (e->code == SF_FORMAT_OPUS) choice.container = SF_FORMAT_OGG;  // the one container Opus comes in
    return choice;
  } else {
    throw bad();
  }
  if (colon != std::string::npos) {
    // An empty second half matches no name, so "flac:" is an error and not a way to say "flac".
    const NamedFormat* e = FindName(second, std::begin(kEncodings), std::end(kEncodings));
    if (!e) throw bad();
    choice.encoding = e->code;
  }
  return choice;
}

int ResolveOutputFormat(int inputFormat, FormatChoice choice, int channels, int sampleRate) {
  const int inputContainer = inputFormat & SF_FORMAT_TYPEMASK;
  // From here on the container is a definite code, which the byte order and the 8-bit choice below
  // depend on.
  const int container = choice.container ? choice.container : inputContainer;
  // The input's byte order only means something in the input's own container.
  const int endian = container == inputContainer ? (inputFormat & SF_FORMAT_ENDMASK) : 0;
  int encoding = choice.encoding;
  // Must follow the choice of container: pcm8 becomes unsigned for WAV but stays signed for FLAC,
  // and WAV with signed 8-bit data would fail the check.
  if (encoding == SF_FORMAT_PCM_S8) encoding = EightBitFor(container);

  // An encoding that was asked for is never replaced by another; only the byte order may be
  // dropped before giving up.
  if (encoding) {
    const int format = container | encoding | endian;
    if (Writable(format, channels, sampleRate)) return format;
    if (Writable(container | encoding, channels, sampleRate)) return container | encoding;
    throw Failure(ExitStatus::Usage, "cannot write " + DescribeFormat(container | encoding) + " with " +
                                         std::to_string(channels) + " channels at " + std::to_string(sampleRate) +
                                         " Hz; choose another --format");
  }
  // Keep the input's encoding where the container holds it; otherwise the container's best.
  // MP3 data is kept in MP3 files only: libsndfile checks it fine inside WAV but cannot write it.
  int inputEncoding = inputFormat & SF_FORMAT_SUBMASK;
  if (container != SF_FORMAT_MPEG && (inputEncoding == SF_FORMAT_MPEG_LAYER_I || inputEncoding == SF_FORMAT_MPEG_LAYER_II ||
                                      inputEncoding == SF_FORMAT_MPEG_LAYER_III))
    inputEncoding = 0;
  // The order is the preference, and the check skips what the container cannot hold. A float WAV
  // going to FLAC fails with float and Vorbis and gets 24-bit PCM; a 24-bit WAV going to Ogg gets
  // Vorbis. Vorbis can stand before PCM because the containers that take PCM refuse it. An
  // encoding cleared to 0 above fails the check, so the loop moves on.
  const int candidates[] = {inputEncoding, SF_FORMAT_VORBIS, SF_FORMAT_PCM_24, SF_FORMAT_PCM_16, SF_FORMAT_MPEG_LAYER_III};
  for (int candidate : candidates) {
    // Byte order is given up before the encoding is, so each candidate is tried both ways before
    // the next one.
    if (Writable(container | candidate | endian, channels, sampleRate)) return container | candidate | endian;
    if (Writable(container | candidate, channels, sampleRate)) return container | candidate;
  }
  throw Failure(ExitStatus::Usage, "cannot write " + DescribeFormat(inputFormat) + " with " + std::to_string(channels) +
                                       " channels at " + std::to_string(sampleRate) + " Hz; choose one with --format");
}

bool IsIntegerEncoding(int format) {
  // Lists the encodings that are not integers; anything else counts as one, including an encoding
  // added to the tables but not here.
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_FLOAT: case SF_FORMAT_DOUBLE: case SF_FORMAT_VORBIS: case SF_FORMAT_OPUS:
    case SF_FORMAT_MPEG_LAYER_I: case SF_FORMAT_MPEG_LAYER_II: case SF_FORMAT_MPEG_LAYER_III:
      return false;
    default:
      return true;
  }
}

std::string DescribeFormat(int format) {
  std::string text;
  const int container = format & SF_FORMAT_TYPEMASK;
  if (const NamedFormat* c = FindCode(container, std::begin(kContainers), std::end(kContainers))) {
    text = c->description;
  } else {
    SF_FORMAT_INFO info{};
    info.format = container;
    // Containers missing from the table get libsndfile's own name. This query needs no open file,
    // hence the null handle, and returns 0 on success.
    text = sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof(info)) == 0 && info.name ? info.name : "unknown container";
  }
  int encoding = format & SF_FORMAT_SUBMASK;
  // The table has only the signed code, so without this step an 8-bit WAV would miss the "8-bit
  // PCM" row.
  if (encoding == SF_FORMAT_PCM_U8) encoding = SF_FORMAT_PCM_S8;
  if (!encoding) return text;
  if (const NamedFormat* e = FindCode(encoding, std::begin(kEncodings), std::end(kEncodings))) {
    text += std::string(", ") + e->description;
  } else {
    SF_FORMAT_INFO info{};
    info.format = encoding;
    // If libsndfile has no name for the encoding either, the text stays with the container alone.
    if (sf_command(nullptr, SFC_GET_FORMAT_INFO, &info, sizeof(info)) == 0 && info.name) text += std::string(", ") + info.name;
  }
  return text;
}

std::string ContainerNames() {
  std::string names;
  for (const NamedFormat& c : kContainers) names += (names.empty() ? "" : " ") + std::string(c.name);
  return names;
}

std::string EncodingNames() {
  std::string names;
  for (const NamedFormat& e : kEncodings) names += (names.empty() ? "" : " ") + std::string(e.name);
  return names;
}

}  // namespace fxhost
