// The output audio file, written under a temporary name in the output's own folder and renamed
// into place only when the render has succeeded, so a failure never leaves a half-written file.
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <string>

namespace fxhost {

class AudioOutput {
 public:
  // Creates the temporary file; throws an output Failure when the folder is not writable.
  AudioOutput(const std::string& path, int format, int channels, int sampleRate);
  ~AudioOutput();  // removes the temporary file unless Commit succeeded
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  void Write(const float* interleaved, int64_t frames);
  // Finishes the file and moves it to its name, replacing any file there.
  void Commit();

  const std::string& temporaryPath() const { return temporary_; }

 private:
  void Discard();

  std::string path_;
  std::string temporary_;
  SNDFILE* file_ = nullptr;
  bool committed_ = false;
};

}  // namespace fxhost
