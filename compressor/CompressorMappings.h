// What the compressor derives from its normalised parameter values. The host and the panel send
// values from 0 to 1; others are used as the formulas give them.
#pragma once

#include <cmath>

namespace compressor {

// Make-up gain: -40 dB to +40 dB, 0 dB in the middle.
inline float GainDB(float x) { return x * 80.0f - 40.0f; }

// Attack 0 to 200 ms and release 40 to 5040 ms, both growing with the square of the knob.
inline float AttackMs(float x) { return x * x * 200.0f; }
inline float ReleaseMs(float x) { return x * x * 5000.0f + 40.0f; }

// Threshold on the detector's scale, -60 dB to +6 dB: full-scale input on both channels
// measures up to about +6 dB, so the top of the knob never compresses.
inline float ThresholdDB(float x) { return x * 66.0f - 60.0f; }

// Ratio 1:1 (no compression) to 20:1. The signal path divides by it, so it never falls below 1,
// whatever the host sends (fmax also turns a value that is not a number into 1).
inline float RatioFactor(float x) { return std::fmax(1.0f, 1.0f + 19.0f * x); }

// The panel sends 0.0 for the exponential law and 1.0 for the linear one.
inline bool LinearMode(float x) { return x > 0.5f; }

}  // namespace compressor
