// What the Turtle generator needs to know of one plug-in, gathered from its parameter table,
// its port map and its presets.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ParameterTable.h"
#include "PortMap.h"

namespace turtle {

struct PluginDescription {
  const char* name;      // the bundle's and libraries' name, and the last part of the URI
  const char* title;     // what hosts list it as
  const char* lv2Class;  // the plug-in class, e.g. lv2:FlangerPlugin
  const Parameter* parameters;
  size_t parameterCount;
  const lv2port::MeterPort* meters;
  size_t meterCount;
  uint32_t firstMeter;
  uint32_t latencyPort;  // lv2port::kNoPort for none
  int32_t latencyFrames;
  uint32_t timePort;     // lv2port::kNoPort for none
  // Built-in presets: rows of normalised values by parameter index, `presetStride` per row.
  const float* presets;
  size_t presetStride;
  const char* const* presetNames;
  size_t presetCount;
};

// The four plug-ins of the family.
extern const PluginDescription kPlugins[];
extern const size_t kPluginCount;

}  // namespace turtle
