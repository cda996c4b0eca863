// The four plug-ins as the Turtle generator describes them.
#include <iterator>

#include "PluginDescription.h"
#include "TwoBandDetector.h"

namespace turtle {

namespace {
// Fills the table that the generator walks, one row per plug-in, from the effects' own parameter,
// port and preset tables. Count takes each length from the array's type, so the rows follow the
// tables as they grow, and passing a pointer does not compile.
template <class T, size_t N>
constexpr size_t Count(const T (&)[N]) {
  return N;
}
}  // namespace

// Values are matched to PluginDescription's fields by position. Presets are passed as a flat
// pointer with the row width as stride; their number comes from the names, so kPresets needs a row
// for each name.
const PluginDescription kPlugins[] = {
    {"fxjet", "fxjet flanger", "lv2:FlangerPlugin", flanger::kParameters, Count(flanger::kParameters),
     flanger::ports::kMeters, Count(flanger::ports::kMeters), flanger::ports::kFirstMeter, lv2port::kNoPort, 0,
     flanger::ports::kTimePosition, &flanger::kPresets[0][0], Count(flanger::kPresets[0]), flanger::kPresetNames,
     Count(flanger::kPresetNames)},
    {"fxswirl", "fxswirl rotary", "lv2:ModulatorPlugin", rotary::kParameters, Count(rotary::kParameters),
     rotary::ports::kMeters, Count(rotary::ports::kMeters), rotary::ports::kFirstMeter, lv2port::kNoPort, 0,
     lv2port::kNoPort, &rotary::kPresets[0][0], Count(rotary::kPresets[0]), rotary::kPresetNames,
     Count(rotary::kPresetNames)},
    {"fxsqueeze", "fxsqueeze compressor", "lv2:CompressorPlugin", compressor::kParameters,
     Count(compressor::kParameters), compressor::ports::kMeters, Count(compressor::ports::kMeters),
     compressor::ports::kFirstMeter, compressor::ports::kLatency, compressor::kCentreDelay, lv2port::kNoPort,
     nullptr, 0, nullptr, 0},
    {"fxhush", "fxhush noise gate", "lv2:GatePlugin", gate::kParameters, Count(gate::kParameters),
     gate::ports::kMeters, Count(gate::ports::kMeters), gate::ports::kFirstMeter, lv2port::kNoPort, 0,
     lv2port::kNoPort, nullptr, 0, nullptr, 0},
};
const size_t kPluginCount = std::size(kPlugins);

}  // namespace turtle
