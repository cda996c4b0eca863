// The compressor's parameters, each named once: what the effect stores by index, what the
// panel prints under each control, and the mapping between the two.
#pragma once

#include "ParameterTable.h"

namespace compressor {

inline constexpr const char* kModeStates[] = {"Exp", "Lin"};

inline constexpr Parameter kBypass{2, "Bypass", "bypass", ParameterKind::Switch, ParameterUnit::None,
                                   ParameterCurve::Linear, 0.0f, 1.0f, 0.0f, kOffOnStates, 2};
// The ratio itself, 1:1 to 20:1.
inline constexpr Parameter kRatio{3, "Ratio", "ratio", ParameterKind::Knob, ParameterUnit::None,
                                  ParameterCurve::Linear, 1.0f, 20.0f, 0.175f};
inline constexpr Parameter kAttack{4, "Attack", "attack", ParameterKind::Knob, ParameterUnit::Millisecond,
                                   ParameterCurve::Square, 0.0f, 200.0f, 0.075f};
inline constexpr Parameter kRelease{5, "Release", "release", ParameterKind::Knob, ParameterUnit::Millisecond,
                                    ParameterCurve::Square, 40.0f, 5040.0f, 0.2f};
inline constexpr Parameter kThreshold{6, "Threshold", "threshold", ParameterKind::Knob, ParameterUnit::Decibel,
                                      ParameterCurve::Linear, -60.0f, 6.0f, 0.8f};
// The gain-smoothing law: exponential approach or linear steps.
inline constexpr Parameter kMode{7, "Envelope", "envelope", ParameterKind::Enumeration, ParameterUnit::None,
                                 ParameterCurve::Linear, 0.0f, 1.0f, 0.0f, kModeStates, 2};
inline constexpr Parameter kGain{9, "Gain", "gain", ParameterKind::Knob, ParameterUnit::Decibel,
                                 ParameterCurve::Linear, -40.0f, 40.0f, 0.5f};

// Every parameter that does something, in index order; indices 0, 1 and 8 carry nothing.
inline constexpr Parameter kParameters[] = {kBypass, kRatio, kAttack, kRelease, kThreshold, kMode, kGain};

}  // namespace compressor
