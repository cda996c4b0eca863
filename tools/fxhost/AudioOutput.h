// The output audio file. A file to replace is written as an unnamed file in its own folder (or,
// where that cannot be, under a temporary name), named and renamed into place only when the
// render has succeeded, so a failure never leaves a half-written file; a stream (FIFO, device,
// standard output) is written as it goes.
#pragma once

#include <sndfile.h>

#include <cstdint>
#include <string>

#include "OutputTarget.h"

namespace fxhost {

class AudioOutput {
 public:
  // Creates the temporary file or opens the stream; throws an output Failure when it cannot.
  AudioOutput(const OutputTarget& target, int format, int channels, int sampleRate);
  ~AudioOutput();  // removes the temporary file unless Commit succeeded
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  void Write(const float* interleaved, int64_t frames);
  // Finishes the file and moves it to its name, replacing any file there.
  void Commit();


 private:
  int OpenTemporary();
  int OpenStream();
  void NameUnnamed();  // gives the finished unnamed file its temporary name
  void Discard();

  OutputTarget target_;
  std::string folder_, base_;
  int unnamed_ = -1;       // the unnamed file while it is written
  std::string temporary_;  // the temporary name, while the file has one
  SNDFILE* file_ = nullptr;
  bool committed_ = false;
};

}  // namespace fxhost
