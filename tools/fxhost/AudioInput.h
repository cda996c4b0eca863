// An input audio file: any format libsndfile reads ("-" is standard input), delivered as
// interleaved floats. A file that ends before its header says is an error, unless the user
// accepts it; then what it holds is rendered and a note says how much was missing.
#pragma once

#include <sndfile.h>
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace fxhost {

class AudioInput {
 public:
  // Throws an input Failure with the reason when the file cannot be read as audio, or when
  // its header promises more frames than it holds and `acceptTruncated` is false.
  AudioInput(const std::string& path, bool acceptTruncated);
  ~AudioInput();
  AudioInput(const AudioInput&) = delete;
  AudioInput& operator=(const AudioInput&) = delete;

  const SF_INFO& info() const { return info_; }
  const std::string& name() const { return name_; }
  int channels() const { return info_.channels; }
  int sampleRate() const { return info_.samplerate; }
  // What the header promises; -1 when the length is not known in advance (a stream, Ogg).
  int64_t frames() const { return promised_; }
  dev_t device() const { return device_; }
  ino_t inode() const { return inode_; }

  // Reads up to `frames` frames into `interleaved`; returns how many it read, 0 at the end.
  // A read error, or an end before the promised length, throws unless truncation is accepted.
  int64_t Read(float* interleaved, int64_t frames);

  // For the note of an accepted truncation: "" while the file held all it promised.
  std::string TruncationNote() const;

 private:
  std::string ShortBy(int64_t found) const;

  std::string path_, name_;
  bool acceptTruncated_;
  SF_INFO info_{};
  SNDFILE* file_ = nullptr;
  int64_t promised_ = -1;
  int64_t read_ = 0;
  bool cutShort_ = false;
  bool ended_ = false;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

}  // namespace fxhost
