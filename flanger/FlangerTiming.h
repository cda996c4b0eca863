// Where a processing call's LFO starts and how far it moves per frame: free-running at the
// Rate, or following the host's song position and tempo while Sync is on.
#pragma once

#include "VstInterface.h"

namespace flanger {

constexpr double kPi = 3.1415926535897932385;
constexpr double kTwoPi = 6.2831853071795864770;
// Tempo, time signature and position are what sync asks the host for.
constexpr int32_t kTimeFilter = kVstPpqPosValid | kVstTempoValid | kVstTimeSigValid;

// Both in double precision: the phase within one cycle (0 <= phase < 2 pi), the increment as
// the step within one cycle that gives the same phases.
struct LfoStart {
  double phase;
  double increment;
};

// The free-running step per frame for a rate (in 1/256 Hz) and a sample rate, in the processing
// call's float mode.
double FreeLfoStep(float lfoRate, float sampleRate);

// Evaluated in the processing call's float mode, with the free-running step FreeLfoStep gives
// for lfoRate. A time answer with a tempo or time signature of 0 or below, or that would give
// a phase or increment that is not finite, counts as none.
LfoStart BlockLfoStart(double phase, float lfoRate, double freeStep, float sampleRate, bool sync,
                       const VstTimeInfo* time);

}  // namespace flanger
