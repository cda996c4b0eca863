// The compressor's gain computer: the factor that brings each level above the threshold down
// to the threshold plus its overshoot divided by the ratio.
#pragma once

#include <cstdint>

namespace compressor {

// The level in dB that digital silence measures.
constexpr float kSilenceDB = -999.0f;

// Target gains for n levels (each 1 at or below the threshold, else below 1).
void TargetGains(const float* level, int32_t n, float thresholdDB, float ratioFactor, float* target);

// What the kernels take for the ratio: the gain's octaves per dB of level above the threshold.
float OctavesPerDBOfOvershoot(float ratioFactor);

// The two copies of the kernel behind TargetGains; they give the same gains bit for bit. The
// AVX2 copy may only run where ProcessorHasAvx2() says so.
void TargetGainsBaseline(const float* level, int32_t n, float thresholdDB, float perDB, float* target);
void TargetGainsAvx2(const float* level, int32_t n, float thresholdDB, float perDB, float* target);

}  // namespace compressor
