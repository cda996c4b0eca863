// What the user asked for: the command, its files and its options, checked for sense before
// any file or plug-in is touched.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "OutputFormat.h"

namespace fxhost {

enum class CommandKind { Help, Version, Info, Params, Render };

// A parameter by index, or by name (index -1) until the plug-in's names are known.
struct ParamSetting {
  int32_t index = -1;
  std::string name;
  float value = 0.0f;
};

// One plug-in of the chain and the options that belong to it.
struct PluginChoice {
  std::string path;
  std::vector<ParamSetting> params;  // in the order given; a later one wins
  std::optional<int32_t> program;
  std::string sidechain;  // file for the plug-in's sidechain inputs; empty: silence
};

struct TimeSignature {
  int32_t numerator = 4;
  int32_t denominator = 4;
};

struct CommandLine {
  CommandKind kind = CommandKind::Help;
  std::vector<PluginChoice> plugins;  // in processing order; info and params take one
  std::string input;
  std::string output;
  int32_t blockSize = 1024;
  double tempo = 120.0;
  TimeSignature timeSignature;
  double tailSeconds = 0.0;
  std::optional<FormatChoice> format;
  bool quiet = false;             // no progress bar, no notes
  bool json = false;              // info as JSON
  bool acceptTruncated = false;   // render what a cut input holds
  bool keepLatency = false;       // leave a plug-in's declared delay in the output
};

// Limits of the option values; outside them a render would be meaningless or unbounded.
constexpr int32_t kMaxBlockSize = 65536;
constexpr double kMinTempo = 1.0;
constexpr double kMaxTempo = 999.0;
constexpr int32_t kMaxTimeSigNumerator = 99;
constexpr int32_t kMaxTimeSigDenominator = 64;
constexpr double kMaxTailSeconds = 3600.0;

// Throws a usage Failure naming the offending argument.
CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();

}  // namespace fxhost
