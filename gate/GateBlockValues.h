// The values a gate processing call forms once, before its first sample: the threshold and
// output factors and the attack, release and hold lengths in samples.
#pragma once

#include <cstdint>

namespace gate {

struct BlockValues {
  float thresholdFactor;  // linear level the detected level must exceed
  float outputFactor;     // twice the output gain, linear
  int32_t attackSteps;    // samples of a full opening
  int32_t releaseSteps;   // samples of a full closing
  float holdSamples;      // samples the gate keeps opening after the last loud one
  float attackStep;       // 1 / attackSteps, the envelope's rise per sample
  float releaseStep;      // 1 / releaseSteps, its fall per sample
};

// What the per-call values are formed from.
struct BlockInputs {
  float thresholdDB, gainDB, attackMs, releaseMs, holdMs, sampleRate;
};

BlockValues FormBlockValues(const BlockInputs& in);

}  // namespace gate
