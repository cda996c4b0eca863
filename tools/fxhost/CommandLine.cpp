// Parsing of fxhost's arguments: commands, positional files and options in either the
// "--name value" or the "--name=value" spelling.
#include "CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <algorithm>

#include "Failure.h"

namespace fxhost {
namespace {

// Turns the argument list into a CommandLine in two passes. The first sorts arguments into file
// names and options, converts the render-wide options at once and keeps each plug-in option with
// the number of files seen before it. Only when all files are known can the second pass tell
// plug-ins from IN and OUT and hand each kept option to its owner. The converters check form and
// range together and throw a usage Failure that quotes the text.
Failure Bad(const std::string& message) { return Failure(ExitStatus::Usage, message); }

// Whole-string conversions: "12abc", "" and out-of-range numbers are refused.
bool ToLong(const std::string& text, long& out) {
  // strtol would skip a leading space and accept " 5", so that is refused before the call.
  if (text.empty() || text[0] == ' ') return false;
  // strtol sets errno on overflow but does not clear it on success; a stale value would make a
  // good number fail.
  errno = 0;
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  // `end` rests on the first character not used, so it meets the terminator only when the number
  // fills the text. `out` may have been written even when this returns false.
  return errno == 0 && end && *end == '\0';
}

bool ToDouble(const std::string& text, double& out) {
  if (text.empty() || text[0] == ' ') return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // strtod also reads "inf" and "nan". NaN must stop here, because it would slip through the
  // callers' range tests, where both < and > are false for it.
  return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

int32_t BlockSize(const std::string& text) {
  long n = 0;
  // The range is tested on the long, before the cast, so narrowing cannot turn a huge number into
  // an acceptable one.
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
  // The chain stops at the first failure, so the halves are cut only when a slash exists. "6/8"
  // gives 6 and 8; "6/" leaves an empty denominator, which ToLong refuses.
  const bool parsed = slash != std::string::npos && ToLong(text.substr(0, slash), n) && ToLong(text.substr(slash + 1), d);
  // A power of two has one bit set, which d & (d - 1) clears: 8 & 7 is 0, while 6 & 5 is 4. Zero
  // would pass the bit test, hence d > 0.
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
  // Splitting at the last '=' lets a parameter name contain one: "a=b=0.5" is the name "a=b" with
  // the value 0.5.
  const std::string::size_type eq = text.rfind('=');
  const std::string key = eq == std::string::npos ? text : text.substr(0, eq);
  long index = -1;
  double value = -1;
  // A key that reads as a whole number is taken as an index, never as a name, so "-1=0.5" is
  // refused as a negative index.
  const bool numbered = ToLong(key, index);
  if (eq == std::string::npos || key.empty() || !ToDouble(text.substr(eq + 1), value) ||
      (numbered && (index < 0 || index > INT32_MAX)))
    throw Bad("bad " + option + " '" + text + "': give INDEX=VALUE or NAME=VALUE, for example 6=0.25");
  // Hosts exchange normalised values; a value outside 0..1 is a typing error, not a setting.
  if (value < 0.0 || value > 1.0)
    throw Bad("bad " + option + " '" + text + "': the value must lie between 0 and 1");
  ParamSetting setting;
  setting.value = static_cast<float>(value);
  // Only one of the two is filled: with a name, index keeps its default of -1, which marks the
  // setting as not yet resolved.
  if (numbered) setting.index = static_cast<int32_t>(index);
  else setting.name = key;
  return setting;
}

int32_t Program(const std::string& text) {
  long n = 0;
  if (!ToLong(text, n) || n < 0 || n > INT32_MAX) throw Bad("bad --program '" + text + "': give a program number from 0");
  return static_cast<int32_t>(n);
}

// The first argument alone decides the command, so an option placed before it is refused as an
// unknown command.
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
  // Whatever follows help or --version is not looked at, so it cannot cause an error.
  if (cmd.kind == CommandKind::Help || cmd.kind == CommandKind::Version) return cmd;

  const bool render = cmd.kind == CommandKind::Render;
  std::vector<std::string> files;
  // Options of one plug-in, with the number of file names given before them: they belong to
  // the plug-in named last before them (the first plug-in when none was, the last plug-in
  // when they follow IN or OUT).
  struct PluginOption {
    size_t filesBefore;
    std::string name, value;
  };
  std::vector<PluginOption> pluginOptions;
  bool optionsEnded = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" is shorter than two characters and so counts as a file, which lets it name
    // standard input or output. After "--" even a name with a leading dash is a file.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Help given later on the line wins over missing files, but a bad argument before it has
    // already thrown.
    if (arg == "-h" || arg == "--help") {
      cmd.kind = CommandKind::Help;
      return cmd;
    }
    std::string name = arg, value;
    bool hasValue = false;
    const std::string::size_type eq = arg.find('=');
    // Only long options split, and at the first '=': "--param=6=0.25" leaves "6=0.25" for Setting
    // to split again. "-q=1" stays whole and is reported as unknown.
    if (arg.compare(0, 2, "--") == 0 && eq != std::string::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      hasValue = true;
    }
    const bool flag = (render && (name == "-q" || name == "--quiet" || name == "--accept-truncated" ||
                                  name == "--keep-latency")) ||
                      (cmd.kind == CommandKind::Info && name == "--json");
    // --param and --set mean the same to the parser, and info, params and render each accept both.
    const bool perPlugin = name == "--param" || name == "--set" || name == "--program" || (render && name == "--sidechain");
    const bool known = flag || perPlugin ||
                       (render && (name == "--block" || name == "--tempo" || name == "--timesig" ||
                                   name == "--tail" || name == "--format"));
    // Tested before a value is fetched, so an unknown option is reported itself rather than a
    // value missing after it.
    if (!known) throw Bad("unknown option '" + name + "' for " + args[0] + "; try fxhost --help");
    if (flag) {
      if (hasValue) throw Bad("option " + name + " takes no value");
      if (name == "--json") cmd.json = true;
      else if (name == "--accept-truncated") cmd.acceptTruncated = true;
      else if (name == "--keep-latency") cmd.keepLatency = true;
      else cmd.quiet = true;
      continue;
    }
    if (!hasValue) {
      if (i + 1 >= args.size()) throw Bad("option " + name + " needs a value");
      // The next argument is taken whatever it looks like, and the loop then skips it. "--tempo
      // -5" therefore reaches Tempo and fails there on its range.
      value = args[++i];
    }
    // The converted results are dropped here: the call only makes the first bad argument on the
    // line the one reported. The owner is still unknown, so the text is kept and converted again
    // below.
    if (perPlugin) {
      if (name == "--param" || name == "--set") Setting(name, value);  // checked now, in order
      else if (name == "--program") Program(value);
      else if (value.empty()) throw Bad("option --sidechain needs a file name");
      pluginOptions.push_back({files.size(), name, value});
    }
    else if (name == "--block") cmd.blockSize = BlockSize(value);
    else if (name == "--tempo") cmd.tempo = Tempo(value);
    else if (name == "--timesig") cmd.timeSignature = Signature(value);
    else if (name == "--tail") cmd.tailSeconds = Tail(value);
    else cmd.format = ParseFormatChoice(value);
  }

  const size_t fileArgs = render ? 2 : 0;
  // The last two files of a render are IN and OUT, so it needs at least three names; this also
  // keeps the subtraction below from going under 1.
  if (files.size() < fileArgs + 1)
    throw Bad(render ? "render needs PLUGIN.so IN OUT; try fxhost --help" : args[0] + " needs PLUGIN.so; try fxhost --help");
  if (!render && files.size() > 1) throw Bad("unexpected argument '" + files[1] + "'; try fxhost --help");
  const size_t pluginCount = files.size() - fileArgs;
  for (size_t p = 0; p < pluginCount; ++p) cmd.plugins.push_back(PluginChoice{files[p], {}, {}, {}});
  for (const PluginOption& o : pluginOptions) {
    // For A.so B.so IN OUT, pluginCount is 2. An option before A.so (0 files) or after it (1) goes
    // to plug-in 0, one after B.so (2) to plug-in 1, and one after IN (3) or OUT (4) is capped at
    // 2 and also goes to plug-in 1.
    const size_t at = o.filesBefore == 0 ? 0 : std::min(o.filesBefore, pluginCount) - 1;
    PluginChoice& plugin = cmd.plugins[at];
    // A repeated --program or --sidechain replaces the earlier one for that plug-in, while
    // parameter settings pile up in the order given.
    if (o.name == "--program") plugin.program = Program(o.value);
    else if (o.name == "--sidechain") plugin.sidechain = o.value;
    else plugin.params.push_back(Setting(o.name, o.value));
  }
  if (render) {
    cmd.input = files[pluginCount];
    cmd.output = files[pluginCount + 1];
  }
  return cmd;
}

std::string UsageText() {
  // The limits and defaults are written out as plain text, so a change to a constant or default in
  // CommandLine.h must be repeated here; only the container and encoding names are fetched.
  return "usage:\n"
         "  fxhost info PLUGIN.so [--json] [--program N] [--param P=VALUE]...\n"
         "      what the plug-in declares: identifier, channels, programs, flags, editor size,\n"
         "      latency, and its parameters with names, values and units\n"
         "  fxhost params PLUGIN.so [--program N] [--set P=VALUE]...\n"
         "      the parameter values a render would use, with the settings applied\n"
         "  fxhost render PLUGIN.so [PLUGIN.so...] IN OUT [options]\n"
         "      processes the mono or stereo file IN through the plug-ins in turn into OUT, at\n"
         "      IN's sample rate; OUT's extension chooses the container (out.flac, out.opus),\n"
         "      and \"-\" for IN or OUT is standard input or output\n"
         "\n"
         "options of one plug-in (they belong to the plug-in named last before them):\n"
         "  --param P=VALUE      set parameter P, by index or by name, to a normalised value\n"
         "                       from 0 to 1 before processing; repeatable (--set in params)\n"
         "  --program N          select program N first\n"
         "  --sidechain FILE     feed FILE to the plug-in's sidechain inputs (default silence)\n"
         "\n"
         "render options:\n"
         "  --block N            samples per processing call, 1 to 65536 (default 1024)\n"
         "  --tempo BPM          song tempo the plug-ins are told, 1 to 999 (default 120)\n"
         "  --timesig N/D        time signature the plug-ins are told (default 4/4)\n"
         "  --tail SECONDS       silence fed after the input so effects ring out (default 0)\n"
         "  --format FORMAT      output format: CONTAINER, ENCODING or CONTAINER:ENCODING, with\n"
         "                       containers " + ContainerNames() + " and\n"
         "                       encodings " + EncodingNames() + "\n"
         "  --keep-latency       keep the plug-ins' declared delay (by default it is removed,\n"
         "                       so output and input line up)\n"
         "  --accept-truncated   render what a cut input holds instead of refusing it\n"
         "  -q, --quiet          no progress bar and no notes; warnings and errors remain\n"
         "\n"
         "exit status: 0 done, 1 internal error, 2 bad command or option, 3 input file,\n"
         "4 plug-in, 5 channel counts, 6 output file, 128+N stopped by signal N (130 Ctrl-C)\n";
}

}  // namespace fxhost
