// The flanger's per-frame sweep, computed ahead for a run of frames: the LFO's cosine, the
// read position it gives and that position split into a ring index and interpolation weights.
// None of it depends on the rings, so it runs as vector code; the rings stay sequential.
#pragma once

#include <cstddef>
#include <cstdint>

namespace flanger {

constexpr int32_t kSweepChunk = 64;
constexpr int32_t kSweepLanes = 4;
constexpr int32_t kRingLength = 8192;
constexpr int32_t kRingMask = kRingLength - 1;

struct SweepTaps {
  int32_t older[kSweepChunk];  // ring index of the older sample; the newer one follows it
  float newerWeight[kSweepChunk];  // f, the fraction of the read position
  float olderWeight[kSweepChunk];  // 1 - f
};

// For frames k < count written at writePos + k, with the LFO at offset + phase[k]:
// pos := (writePos + k + 8192) - (cos * 0.5 + 0.5) * depth - delay, as singles. Evaluated in
// the processing call's float mode. |offset + phase[k]| must stay below kSweepPhaseLimit;
// phase is read and the taps written in whole vectors of kSweepLanes frames (those from count
// on are not used).
void ComputeSweep(const float* phase, float offset, int32_t count, int64_t writePos, float depth, float delay,
                  SweepTaps& taps);

// The same for both channels at once: the left at offset 0, the right at offsetR, skipped
// when tapsR is null.
void ComputeSweeps(const float* phase, float offsetR, int32_t count, int64_t writePos, float depth, float delay,
                   SweepTaps& tapsL, SweepTaps* tapsR);

// The kernel's copies, which give the same bits: the baseline runs on every processor of the
// target, the AVX and AVX2 copies only where the processor has that instruction set.
void ComputeSweepsBaseline(const float* phase, float offsetL, float offsetR, int32_t count, int64_t writePos,
                           float depth, float delay, SweepTaps& tapsL, SweepTaps* tapsR);
void ComputeSweepsAvx(const float* phase, float offsetL, float offsetR, int32_t count, int64_t writePos,
                      float depth, float delay, SweepTaps& tapsL, SweepTaps* tapsR);
void ComputeSweepsAvx2(const float* phase, float offsetL, float offsetR, int32_t count, int64_t writePos,
                       float depth, float delay, SweepTaps& tapsL, SweepTaps* tapsR);

constexpr float kSweepPhaseLimit = 1.0e6f;

// cos(x) as a single, accurate far below the single's last bit; |x| below kSweepPhaseLimit.
float LfoCosine(float x);

}  // namespace flanger
