// The gate's detector, hold and linear envelope for one sample, on the state kept between
// processing calls. Only the signal path advances it.
#pragma once

#include <cmath>
#include <cstdint>

namespace gate {

struct GateEnvelope {
  float envelope = 1.0f;  // the gain applied: 0 shut, 1 open; a new gate starts open
  int32_t holdCount = 0;  // samples since the last one above the threshold, that one counting 0
  bool closing = false;   // the current sample moves the gate towards shut
};

// The per-call constants the envelope reads.
struct EnvelopeSteps {
  float thresholdFactor;
  int64_t holdLimit;  // closing once holdCount exceeds it
  float attackStep;   // 1 / attack steps
  float releaseStep;  // 1 / release steps
};

// Feeds one stereo sample to the detector and returns the envelope to apply to it. Every test
// is a strict greater-than, so a sample that is not a number never restarts the hold.
inline float AdvanceEnvelope(GateEnvelope& s, float left, float right, const EnvelopeSteps& k) {
  const float absL = std::fabs(left);
  const float absR = std::fabs(right);
  const float level = absR > absL ? absR : absL;
  int32_t count = level > k.thresholdFactor ? 0 : s.holdCount;
  s.closing = count > k.holdLimit;
  // The count stops at its limit instead of overflowing: after some 13 hours of quiet the gate
  // simply stays closed.
  count += count < INT32_MAX ? 1 : 0;
  s.holdCount = count;
  // Subtracting the release step and adding its negation give the same single.
  float e = s.envelope + (s.closing ? -k.releaseStep : k.attackStep);
  e = e < 0.0f ? 0.0f : e;
  e = e > 1.0f ? 1.0f : e;
  s.envelope = e;
  return e;
}

}  // namespace gate
