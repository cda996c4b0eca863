// The flanger's parameters, each named once: what the effect stores by index, what the panel
// prints under each control, and the mapping between the two.
#pragma once

#include "FlangerPresets.h"
#include "ParameterTable.h"

namespace flanger {

// Defaults are preset 1's values, which construction loads.
inline constexpr Parameter kMinDelay{2, "Min Delay", "min_delay", ParameterKind::Knob, ParameterUnit::None,
                                     ParameterCurve::Linear, 0.0f, 100.0f, kPresets[0][2]};
inline constexpr Parameter kRange{3, "Range", "range", ParameterKind::Knob, ParameterUnit::None,
                                  ParameterCurve::Linear, 0.0f, 2500.0f, kPresets[0][3]};
// The LFO frequency itself: 9 x² Hz.
inline constexpr Parameter kRate{4, "Rate", "rate", ParameterKind::Knob, ParameterUnit::Hertz,
                                 ParameterCurve::Square, 0.0f, 9.0f, kPresets[0][4]};
inline constexpr Parameter kStereo{5, "Stereo Image", "stereo", ParameterKind::Knob, ParameterUnit::Percent,
                                   ParameterCurve::Linear, 0.0f, 100.0f, kPresets[0][5]};
inline constexpr Parameter kWetVolume{6, "Mix", "mix", ParameterKind::Knob, ParameterUnit::Percent,
                                      ParameterCurve::Linear, 0.0f, 100.0f, kPresets[0][6]};
inline constexpr Parameter kFeedBack{7, "Feedback", "feedback", ParameterKind::Knob, ParameterUnit::Percent,
                                     ParameterCurve::Linear, -100.0f, 100.0f, kPresets[0][7]};
inline constexpr Parameter kSync{8, "Sync", "sync", ParameterKind::Switch, ParameterUnit::None,
                                 ParameterCurve::Linear, 0.0f, 1.0f, 0.0f, kOffOnStates, 2};
inline constexpr Parameter kBypass{9, "Bypass", "bypass", ParameterKind::Switch, ParameterUnit::None,
                                   ParameterCurve::Linear, 0.0f, 1.0f, 0.0f, kOffOnStates, 2};

// Every parameter that does something, in index order; indices 0 and 1 carry nothing.
inline constexpr Parameter kParameters[] = {kMinDelay, kRange, kRate, kStereo, kWetVolume, kFeedBack, kSync, kBypass};

// The presets' names, as the program strip shows them (preset n is row n - 1).
inline constexpr const char* kPresetNames[] = {"CLASSIC FLANGER", "SLOW WAH FLANGER", "SCI-FI",
                                               "BUBBLES",         "VIBRATO",          "ROBOTIZER",
                                               "DOUBLER",         "BAD TAPE",         "SWEEPING FLANGER"};

}  // namespace flanger
