// How the flanger's normalised parameter values become the quantities its signal path reads.
// Every mapping is monotonic and takes a value already clamped to 0..1.
#pragma once

namespace flanger {

// Shortest delay: 0 to 1000 samples (about 23 ms at 44.1 kHz); with the widest sweep of 2000
// samples the longest delay stays far inside the 8192-sample ring.
inline float MinDelaySamples(float x) { return x * 1000.0f; }

// Sweep depth in samples: 2 to 2000, growing with the square of the knob.
inline float DepthSamples(float x) { return x * x * 1998.0f + 2.0f; }

// LFO rate in units of 1/256 Hz: 0 to 9 Hz, quadratic so the slow rates get most of the travel.
inline float LfoRate(float x) { return x * x * (9.0f * 256.0f); }

// Phase of the right LFO ahead of the left, as a fraction of pi: 0 (in phase) to 1 (opposite).
inline float StereoOffset(float x) { return x; }

// Share of the delayed signal in the output: 0 (dry only) to 1 (delayed only).
inline float WetMix(float x) { return x; }

// Signed feedback, -0.95 to +0.95, exactly 0 at the knob's centre.
inline float FeedBackGain(float x) { return (x - 0.5f) * 1.9f; }

}  // namespace flanger
