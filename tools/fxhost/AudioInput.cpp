// Opening and reading the input file through libsndfile.
#include "AudioInput.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "Failure.h"
#include "OneLine.h"

namespace fxhost {
namespace {

Failure Unreadable(const std::string& path, const std::string& why) {
  return Failure(ExitStatus::Input, "cannot read '" + path + "': " + why);
}

}  // namespace

AudioInput::AudioInput(const std::string& path) : path_(path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) throw Unreadable(path, std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw Unreadable(path, "it is a directory");
  file_ = sf_open(path.c_str(), SFM_READ, &info_);
  if (!file_) throw Unreadable(path, OneLine(sf_strerror(nullptr)));
  if (info_.samplerate <= 0 || info_.channels <= 0) {
    sf_close(file_);
    file_ = nullptr;
    throw Unreadable(path, "the file declares no sample rate or no channels");
  }
}

AudioInput::~AudioInput() {
  if (file_) sf_close(file_);
}

int64_t AudioInput::Read(float* interleaved, int64_t frames) {
  const sf_count_t got = sf_readf_float(file_, interleaved, frames);
  if (got < frames && sf_error(file_) != SF_ERR_NO_ERROR) throw Unreadable(path_, OneLine(sf_strerror(file_)));
  return got;
}

}  // namespace fxhost
