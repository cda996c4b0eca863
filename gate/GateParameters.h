// The gate's parameters, each named once: what the effect stores by index, what the panel
// prints under each control, and the mapping between the two.
#pragma once

#include "ParameterTable.h"

namespace gate {

inline constexpr Parameter kBypass{2, "Bypass", "bypass", ParameterKind::Switch, ParameterUnit::None,
                                   ParameterCurve::Linear, 0.0f, 1.0f, 0.0f, kOffOnStates, 2};
inline constexpr Parameter kGain{3, "Gain", "gain", ParameterKind::Knob, ParameterUnit::Decibel,
                                 ParameterCurve::Linear, -40.0f, 20.0f, 0.666f};
inline constexpr Parameter kHold{4, "Hold", "hold", ParameterKind::Knob, ParameterUnit::Millisecond,
                                 ParameterCurve::Square, 2.0f, 1000.0f, 0.005f};
inline constexpr Parameter kAttack{5, "Attack", "attack", ParameterKind::Knob, ParameterUnit::Millisecond,
                                   ParameterCurve::Square, 0.0f, 1000.0f, 0.075f};
// The release time itself, 20 to 1000 ms (the panel's scale starts at 2).
inline constexpr Parameter kRelease{6, "Release", "release", ParameterKind::Knob, ParameterUnit::Millisecond,
                                    ParameterCurve::Square, 20.0f, 1000.0f, 0.2f};
inline constexpr Parameter kThreshold{7, "Threshold", "threshold", ParameterKind::Knob, ParameterUnit::Decibel,
                                      ParameterCurve::Linear, -80.0f, 0.0f, 0.65f};

// Every parameter that does something, in index order; indices 0 and 1 carry nothing.
inline constexpr Parameter kParameters[] = {kBypass, kGain, kHold, kAttack, kRelease, kThreshold};

}  // namespace gate
