// Opening and reading an input file through libsndfile, and holding it to its header's length.
#include "AudioInput.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "DeclaredFrames.h"
#include "Failure.h"
#include "OneLine.h"

namespace fxhost {
namespace {

// Far past any real file (about 800 years at 44.1 kHz).
constexpr sf_count_t kUnknownLength = sf_count_t{1} << 40;

Failure Unreadable(const std::string& name, const std::string& why) {
  return Failure(ExitStatus::Input, "cannot read " + name + ": " + why);
}

}  // namespace

AudioInput::AudioInput(const std::string& path, bool acceptTruncated)
    : path_(path), name_(path == "-" ? "standard input" : "'" + path + "'"), acceptTruncated_(acceptTruncated) {
  struct stat st {};
  if (path == "-") {
    if (fstat(STDIN_FILENO, &st) != 0) throw Unreadable(name_, std::strerror(errno));
    file_ = sf_open_fd(STDIN_FILENO, SFM_READ, &info_, SF_FALSE);
  } else {
    if (stat(path.c_str(), &st) != 0) throw Unreadable(name_, std::strerror(errno));
    if (S_ISDIR(st.st_mode)) throw Unreadable(name_, "it is a directory");
    // Opening a FIFO waits for a writer; a stop signal still ends fxhost meanwhile.
    file_ = sf_open(path.c_str(), SFM_READ, &info_);
  }
  device_ = st.st_dev;
  inode_ = st.st_ino;
  if (!file_) throw Unreadable(name_, OneLine(sf_strerror(nullptr)));
  if (info_.samplerate <= 0 || info_.channels <= 0) {
    sf_close(file_);
    file_ = nullptr;
    throw Unreadable(name_, "the file declares no sample rate or no channels");
  }

  // libsndfile gives SF_COUNT_MAX, or that divided by the frame size, where it cannot know the
  // length without reading it all (a stream whose header leaves the length open).
  const int64_t counted = info_.frames >= 0 && info_.frames < kUnknownLength ? static_cast<int64_t>(info_.frames) : -1;
  const int64_t declared = S_ISREG(st.st_mode) ? DeclaredFrames(path) : -1;
  promised_ = declared > counted ? declared : counted;
  // A header that promises more than libsndfile found is a cut file, known before any work.
  if (counted >= 0 && declared > counted) {
    cutShort_ = true;
    if (!acceptTruncated_) {
      sf_close(file_);
      file_ = nullptr;
      throw Failure(ExitStatus::Input, ShortBy(counted));
    }
  }
}

AudioInput::~AudioInput() {
  if (file_) sf_close(file_);
}

std::string AudioInput::ShortBy(int64_t found) const {
  return name_ + " is cut short: its header promises " + std::to_string(promised_) + " frames but it holds " +
         std::to_string(found) + "; --accept-truncated renders what is there";
}

std::string AudioInput::TruncationNote() const {
  if (!cutShort_) return "";
  return name_ + " is cut short: rendered the " + std::to_string(read_) + " of " + std::to_string(promised_) +
         " promised frames it holds";
}

int64_t AudioInput::Read(float* interleaved, int64_t frames) {
  if (ended_) return 0;
  const sf_count_t got = sf_readf_float(file_, interleaved, frames);
  read_ += got;
  if (got < frames && sf_error(file_) != SF_ERR_NO_ERROR) {
    // A damaged stretch ends the file here: an error, or where the user accepts it, the end.
    if (!acceptTruncated_) {
      const std::string why = OneLine(sf_strerror(file_));
      if (promised_ > read_) throw Failure(ExitStatus::Input, ShortBy(read_) + " (" + why + ")");
      throw Unreadable(name_, why);
    }
    cutShort_ = true;
    ended_ = true;
  } else if (got == 0) {
    ended_ = true;
    if (promised_ > read_) {
      cutShort_ = true;
      if (!acceptTruncated_) throw Failure(ExitStatus::Input, ShortBy(read_));
    }
  }
  return got;
}

}  // namespace fxhost
