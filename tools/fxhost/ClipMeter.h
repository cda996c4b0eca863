// The peak of what a render writes and how many samples lie past full scale: an integer file
// cannot hold those, so they are clipped, and the user must hear of it.
#pragma once

#include <cstdint>
#include <string>

namespace fxhost {

class ClipMeter {
 public:
  void Add(const float* samples, int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
      const float magnitude = samples[i] < 0.0f ? -samples[i] : samples[i];
      if (magnitude > peak_) peak_ = magnitude;
      if (magnitude > 1.0f) ++clipped_;
    }
  }
  float peak() const { return peak_; }
  int64_t clipped() const { return clipped_; }
  // "-3.1 dBFS", "+0.8 dBFS", "silence".
  std::string PeakText() const;

 private:
  float peak_ = 0.0f;
  int64_t clipped_ = 0;
};

}  // namespace fxhost
