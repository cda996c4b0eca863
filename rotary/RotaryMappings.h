// How the rotary effect's normalised parameter values become the quantities its signal path
// reads. Every mapping is monotonic and takes a value already clamped to 0..1.
#pragma once

namespace rotary {

// Host values outside 0..1, and values that are not numbers, are taken as the nearest bound
// (not a number as 0), so no derived quantity can leave its range.
inline float Clamp01(float x) { return x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f; }

// Vibrato sweep of the delay in samples: 0 to 1000 (about 23 ms at 44.1 kHz), inside the 1021
// that keeps every read in the 1024-sample delay lines.
inline float VibratoDepthSamples(float x) { return x * 1000.0f; }

// Scale of the smoothing coefficient: 0 (filter off) to 1 (coefficient swept up to 0.98).
inline float LowPassScale(float x) { return x; }

// LFO rate in units of 1/256 Hz: 0 to 10 Hz, quadratic so the slow speeds get most of the
// travel (0.2 gives 0.4 Hz, 0.8 gives 6.4 Hz).
inline float LfoRate(float x) { return x * x * (10.0f * 256.0f); }

// Stereo spread: 0 (both channels alike) to 1 (a +-40 % opposite-phase swing).
inline float StereoSpread(float x) { return x; }

// Share of the processed signal in the output: 0 (dry only) to 1 (processed only).
inline float WetMix(float x) { return x; }

}  // namespace rotary
