// The rotary effect's parameters, each named once: what the effect stores by index, what the
// panel prints under each control, and the mapping between the two.
#pragma once

#include "ParameterTable.h"
#include "RotaryPresets.h"

namespace rotary {

// Defaults are preset 1's values, which construction loads.
inline constexpr Parameter kBypass{2, "Bypass", "bypass", ParameterKind::Switch, ParameterUnit::None,
                                   ParameterCurve::Linear, 0.0f, 1.0f, 0.0f, kOffOnStates, 2};
inline constexpr Parameter kTremolo{3, "Tremolo", "tremolo", ParameterKind::Knob, ParameterUnit::Percent,
                                    ParameterCurve::Linear, 0.0f, 100.0f, kPresets[0][3]};
inline constexpr Parameter kVibrato{4, "Vibrato", "vibrato", ParameterKind::Knob, ParameterUnit::Percent,
                                    ParameterCurve::Linear, 0.0f, 100.0f, kPresets[0][4]};
inline constexpr Parameter kLowPass{5, "Damping", "damping", ParameterKind::Knob, ParameterUnit::Percent,
                                    ParameterCurve::Linear, 0.0f, 100.0f, kPresets[0][5]};
// The panel's Low to Hi scale, printed as the LFO frequency itself: 10 x² Hz.
inline constexpr Parameter kRate{6, "Rate", "rate", ParameterKind::Knob, ParameterUnit::Hertz,
                                 ParameterCurve::Square, 0.0f, 10.0f, kPresets[0][6]};
inline constexpr Parameter kStereo{7, "Stereo Image", "stereo", ParameterKind::Knob, ParameterUnit::Percent,
                                   ParameterCurve::Linear, 0.0f, 100.0f, kPresets[0][7]};
// The panel's Dry to Wet scale.
inline constexpr Parameter kWetVolume{8, "Mix", "mix", ParameterKind::Knob, ParameterUnit::Percent,
                                      ParameterCurve::Linear, 0.0f, 100.0f, kPresets[0][8]};

// Every parameter that does something, in index order; indices 0 and 1 carry nothing.
inline constexpr Parameter kParameters[] = {kBypass, kTremolo, kVibrato, kLowPass, kRate, kStereo, kWetVolume};

// The presets' names, as the program strip shows them (preset n is row n - 1).
inline constexpr const char* kPresetNames[] = {"SLOW TREMOLO", "FAST TREMOLO", "SOFT TREMOLO",
                                               "WILD WEST",    "SLOW VIBRATO", "FAST VIBRATO",
                                               "ECHO TREMOLO", "WIDE SWIRLON", "CHORUSNESS"};

}  // namespace rotary
