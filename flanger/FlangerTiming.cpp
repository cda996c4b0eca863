// The LFO's block start. The order of operations and the single-precision stores follow the
// flanger's arithmetic: each step is rounded to a single, constants enter at full precision.
#include "FlangerTiming.h"

#include <cmath>

namespace flanger {

namespace {
constexpr float kSecondsPerMinute = 60.0f;
constexpr float kRateDivisor = 256.0f;
constexpr float kSyncFactor = 0.25f;

bool UsableTime(const VstTimeInfo& t) {
  return std::isfinite(t.ppqPos) && std::isfinite(t.tempo) && t.tempo > 0.0 && t.timeSigNumerator > 0 &&
         t.timeSigDenominator > 0;
}
}  // namespace

LfoStart BlockLfoStart(float phase, float lfoRate, float sampleRate, bool sync, const VstTimeInfo* time) {
  LfoStart start{phase, 0.0f};
  if (lfoRate == 0.0f) start.phase = 0.0f;
  const float step = lfoRate / kRateDivisor / sampleRate * 2.0f;
  start.increment = static_cast<float>(static_cast<double>(step) * kPi);
  // A sample rate of 0 or below would stop nothing and poison the phase: the LFO stands instead.
  if (!std::isfinite(start.increment) || start.increment < 0.0f) start.increment = 0.0f;

  if (time && sync && UsableTime(*time)) {
    const float twice = static_cast<float>(time->ppqPos * 2.0);
    const float syncPhase = static_cast<float>(static_cast<double>(twice) * kPi) * kSyncFactor;
    float inc = static_cast<float>(kTwoPi * time->tempo);
    inc = inc / kSecondsPerMinute;
    inc = inc / sampleRate;
    inc = inc * static_cast<float>(time->timeSigDenominator);
    inc = inc / static_cast<float>(time->timeSigNumerator);
    inc = inc * kSyncFactor;
    if (std::isfinite(syncPhase) && std::isfinite(inc)) start = {syncPhase, inc};
  }
  return start;
}

}  // namespace flanger
