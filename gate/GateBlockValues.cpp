// The gate's per-call values: two exponentials and three roundings to whole samples.
#include "GateBlockValues.h"

#include <cmath>

#include "SampleCount.h"

namespace gate {

namespace {
constexpr double kLn10 = 2.30258509299404568402;
}

BlockValues FormBlockValues(const BlockInputs& in) {
  BlockValues v{};
  // Decibels become a linear factor as e^(ln 10 x dB / 20): -20 dB gives 0.1 and 0 dB gives 1.
  v.thresholdFactor = static_cast<float>(std::exp(kLn10 * static_cast<double>(in.thresholdDB) / 20.0));
  v.outputFactor = static_cast<float>(std::exp(kLn10 * static_cast<double>(in.gainDB) / 20.0) * 2.0);
  v.attackSteps = SamplesPlusOne(in.attackMs, in.sampleRate);
  v.releaseSteps = SamplesPlusOne(in.releaseMs, in.sampleRate);
  v.holdSamples = static_cast<float>(SamplesPlusOne(in.holdMs, in.sampleRate));
  // SamplesPlusOne returns at least 1, so neither division meets zero; a 0 ms attack gives a step
  // of 1, which opens the gate fully in one sample.
  v.attackStep = 1.0f / static_cast<float>(v.attackSteps);
  v.releaseStep = 1.0f / static_cast<float>(v.releaseSteps);
  return v;
}

}  // namespace gate
