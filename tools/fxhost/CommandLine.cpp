// Parsing of fxhost's arguments: commands, positional files and options in either the
// "--name value" or the "--name=value" spelling.
#include "CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "Failure.h"

namespace fxhost {
namespace {

Failure Bad(const std::string& message) { return Failure(ExitStatus::Usage, message); }

// Whole-string conversions: "12abc", "" and out-of-range numbers are refused.
bool ToLong(const std::string& text, long& out) {
  if (text.empty() || text[0] == ' ') return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  return errno == 0 && end && *end == '\0';
}

bool ToDouble(const std::string& text, double& out) {
  if (text.empty() || text[0] == ' ') return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

int32_t BlockSize(const std::string& text) {
  long n = 0;
  if (!ToLong(text, n) || n < 1 || n > kMaxBlockSize)
    throw Bad("bad --block '" + text + "': give a whole number of samples from 1 to " + std::to_string(kMaxBlockSize));
  return static_cast<int32_t>(n);
}

double Tempo(const std::string& text) {
  double bpm = 0;
  if (!ToDouble(text, bpm) || bpm < kMinTempo || bpm > kMaxTempo)
    throw Bad("bad --tempo '" + text + "': give beats per minute from 1 to 999");
  return bpm;
}

TimeSignature Signature(const std::string& text) {
  const std::string::size_type slash = text.find('/');
  long n = 0, d = 0;
  const bool parsed = slash != std::string::npos && ToLong(text.substr(0, slash), n) && ToLong(text.substr(slash + 1), d);
  const bool powerOfTwo = d > 0 && (d & (d - 1)) == 0;
  if (!parsed || n < 1 || n > kMaxTimeSigNumerator || !powerOfTwo || d > kMaxTimeSigDenominator)
    throw Bad("bad --timesig '" + text + "': give N/D with N from 1 to 99 and D one of 1, 2, 4, 8, 16, 32, 64");
  return TimeSignature{static_cast<int32_t>(n), static_cast<int32_t>(d)};
}

double Tail(const std::string& text) {
  double seconds = 0;
  if (!ToDouble(text, seconds) || seconds < 0 || seconds > kMaxTailSeconds)
    throw Bad("bad --tail '" + text + "': give seconds from 0 to 3600");
  return seconds;
}

ParamSetting Setting(const std::string& option, const std::string& text) {
  const std::string::size_type eq = text.find('=');
  long index = -1;
  double value = -1;
  if (eq == std::string::npos || !ToLong(text.substr(0, eq), index) || !ToDouble(text.substr(eq + 1), value) ||
      index < 0 || index > INT32_MAX)
    throw Bad("bad " + option + " '" + text + "': give INDEX=VALUE, for example 6=0.25");
  // Hosts exchange normalised values; a value outside 0..1 is a typing error, not a setting.
  if (value < 0.0 || value > 1.0)
    throw Bad("bad " + option + " '" + text + "': the value must lie between 0 and 1");
  return ParamSetting{static_cast<int32_t>(index), static_cast<float>(value)};
}

CommandKind Kind(const std::string& word) {
  if (word == "info") return CommandKind::Info;
  if (word == "params") return CommandKind::Params;
  if (word == "render") return CommandKind::Render;
  if (word == "help" || word == "-h" || word == "--help") return CommandKind::Help;
  if (word == "--version") return CommandKind::Version;
  throw Bad("unknown command '" + word + "'; try fxhost --help");
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  if (args.empty()) throw Bad("no command given; try fxhost --help");
  CommandLine cmd;
  cmd.kind = Kind(args[0]);
  if (cmd.kind == CommandKind::Help || cmd.kind == CommandKind::Version) return cmd;

  const bool render = cmd.kind == CommandKind::Render;
  std::vector<std::string> files;
  bool optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "-h" || arg == "--help") {
      cmd.kind = CommandKind::Help;
      return cmd;
    }
    std::string name = arg, value;
    bool hasValue = false;
    const std::string::size_type eq = arg.find('=');
    if (arg.compare(0, 2, "--") == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      hasValue = true;
    }
    const bool known = name == "--param" || name == "--set" ||
                       (render && (name == "--block" || name == "--tempo" || name == "--timesig" ||
                                   name == "--tail" || name == "--format"));
    if (!known) throw Bad("unknown option '" + name + "' for " + args[0] + "; try fxhost --help");
    if (!hasValue) {
      if (i + 1 >= args.size()) throw Bad("option " + name + " needs a value");
      value = args[++i];
    }
    if (name == "--param" || name == "--set") cmd.params.push_back(Setting(name, value));
    else if (name == "--block") cmd.blockSize = BlockSize(value);
    else if (name == "--tempo") cmd.tempo = Tempo(value);
    else if (name == "--timesig") cmd.timeSignature = Signature(value);
    else if (name == "--tail") cmd.tailSeconds = Tail(value);
    else cmd.format = ParseFormatChoice(value);
  }

  const size_t wanted = render ? 3 : 1;
  if (files.size() < wanted)
    throw Bad(render ? "render needs PLUGIN.so IN OUT; try fxhost --help" : args[0] + " needs PLUGIN.so; try fxhost --help");
  if (files.size() > wanted) throw Bad("unexpected argument '" + files[wanted] + "'; try fxhost --help");
  cmd.plugin = files[0];
  if (render) {
    cmd.input = files[1];
    cmd.output = files[2];
  }
  return cmd;
}

std::string UsageText() {
  return "usage:\n"
         "  fxhost info PLUGIN.so\n"
         "      what the plug-in declares: identifier, channels, programs, flags, editor size\n"
         "      and its parameters with their current values\n"
         "  fxhost params PLUGIN.so [--set INDEX=VALUE]...\n"
         "      the parameter values a render would use, with the settings applied\n"
         "  fxhost render PLUGIN.so IN OUT [options]\n"
         "      processes the mono or stereo file IN through the plug-in into OUT, at IN's\n"
         "      sample rate and in IN's format, unless OUT's extension names another\n"
         "      container (out.flac) or --format chooses one\n"
         "\n"
         "render options:\n"
         "  --param INDEX=VALUE  set a parameter (normalised, 0 to 1) before processing; repeatable\n"
         "  --block N            samples per processing call, 1 to 65536 (default 1024)\n"
         "  --tempo BPM          song tempo the plug-in is told, 1 to 999 (default 120)\n"
         "  --timesig N/D        time signature the plug-in is told (default 4/4)\n"
         "  --tail SECONDS       silence fed after the input so effects ring out (default 0)\n"
         "  --format FORMAT      output format: CONTAINER, ENCODING or CONTAINER:ENCODING, with\n"
         "                       containers " + ContainerNames() + " and\n"
         "                       encodings " + EncodingNames() + "\n"
         "\n"
         "exit status: 0 done, 1 internal error, 2 bad command or option, 3 input file,\n"
         "4 plug-in, 5 channel counts, 6 output file, 130 interrupted\n";
}

}  // namespace fxhost
