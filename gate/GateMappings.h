// How the gate's normalised parameter values become the quantities its signal path reads.
// Values outside 0..1 are used as the formulas give them; the signal path bounds what it derives.
#pragma once

namespace gate {

// Output gain in dB: -40 at the knob's lowest position, +20 at its highest, 0 at two thirds.
inline float GainDB(float x) { return x * 60.0f - 40.0f; }

// Hold in ms: 2 to 1000, quadratic like attack and release so short holds get most of the travel.
inline float HoldMs(float x) { return x * x * 998.0f + 2.0f; }

// Attack in ms: 0 to 1000.
inline float AttackMs(float x) { return x * x * 1000.0f; }

// Release in ms: 20 to 1000.
inline float ReleaseMs(float x) { return x * x * 980.0f + 20.0f; }

// Threshold in dB: -80 to 0.
inline float ThresholdDB(float x) { return -(1.0f - x) * 80.0f; }

}  // namespace gate
