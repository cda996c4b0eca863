// The input audio file: any format libsndfile reads, delivered as interleaved floats.
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <string>

namespace fxhost {

class AudioInput {
 public:
  // Throws an input Failure with the reason when the file cannot be read as audio.
  explicit AudioInput(const std::string& path);
  ~AudioInput();
  AudioInput(const AudioInput&) = delete;
  AudioInput& operator=(const AudioInput&) = delete;

  const SF_INFO& info() const { return info_; }
  int channels() const { return info_.channels; }
  int sampleRate() const { return info_.samplerate; }
  int64_t frames() const { return static_cast<int64_t>(info_.frames); }

  // Reads up to `frames` frames into `interleaved`; returns how many it read, 0 at the end.
  // A read error in the middle of the file throws, so a damaged file never renders silently short.
  int64_t Read(float* interleaved, int64_t frames);

 private:
  std::string path_;
  SF_INFO info_{};
  SNDFILE* file_ = nullptr;
};

}  // namespace fxhost
