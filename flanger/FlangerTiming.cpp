// The LFO's block start, in double precision. The order of operations follows the flanger's
// arithmetic; the song position loses its whole LFO cycles before anything is rounded, so the
// phase is as fine at any position a host can send as at the start of a song.
#include "FlangerTiming.h"

#include <cmath>

#include "LfoPhase.h"

namespace flanger {

namespace {
constexpr double kSecondsPerMinute = 60.0;
constexpr double kRateDivisor = 256.0;
constexpr double kSyncFactor = 0.25;
constexpr double kQuarterNotesPerCycle = 4.0;  // the block-start phase: one cycle per four

bool UsableTime(const VstTimeInfo& t) {
  return std::isfinite(t.ppqPos) && std::isfinite(t.tempo) && t.tempo > 0.0 && t.timeSigNumerator > 0 &&
         t.timeSigDenominator > 0;
}
}  // namespace

double FreeLfoStep(float lfoRate, float sampleRate) {
  const double step = static_cast<double>(lfoRate) / kRateDivisor / static_cast<double>(sampleRate) * 2.0 * kPi;
  // A sample rate of 0 or below would stop nothing and poison the phase: the LFO stands instead.
  return std::isfinite(step) && step >= 0.0 ? step : 0.0;
}

LfoStart BlockLfoStart(double phase, float lfoRate, double freeStep, float sampleRate, bool sync,
                       const VstTimeInfo* time) {
  LfoStart start{phase, freeStep};
  if (lfoRate == 0.0f) start.phase = 0.0;

  if (time && sync && UsableTime(*time)) {
    // fmod is exact: the place within the cycle, in quarter notes, carries no rounding (before
    // the song's start it counts back from the cycle's end).
    double quarters = std::fmod(time->ppqPos, kQuarterNotesPerCycle);
    if (quarters < 0.0) quarters += kQuarterNotesPerCycle;
    const double syncPhase = quarters * 2.0 * kPi * kSyncFactor;
    double inc = kTwoPi * time->tempo;
    inc = inc / kSecondsPerMinute;
    inc = inc / static_cast<double>(sampleRate);
    inc = inc * static_cast<double>(time->timeSigDenominator);
    inc = inc / static_cast<double>(time->timeSigNumerator);
    inc = inc * kSyncFactor;
    if (std::isfinite(inc)) start = {syncPhase, inc};
  }
  start.phase = lfo::WholeCyclesOff(start.phase);
  start.increment = lfo::StepWithinCycle(start.increment);
  return start;
}

}  // namespace flanger
