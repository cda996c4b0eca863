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

struct ParamSetting {
  int32_t index;
  float value;
};

struct TimeSignature {
  int32_t numerator = 4;
  int32_t denominator = 4;
};

struct CommandLine {
  CommandKind kind = CommandKind::Help;
  std::string plugin;
  std::string input;
  std::string output;
  std::vector<ParamSetting> params;  // in the order given; a later one wins
  int32_t blockSize = 1024;
  double tempo = 120.0;
  TimeSignature timeSignature;
  double tailSeconds = 0.0;
  std::optional<FormatChoice> format;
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
