// Writing the output file: temporary name, clipping to the integer range, atomic rename.
#include "AudioOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Failure.h"
#include "OneLine.h"

namespace fxhost {
namespace {

Failure Unwritable(const std::string& path, const std::string& why) {
  return Failure(ExitStatus::Output, "cannot write '" + path + "': " + why);
}

}  // namespace

AudioOutput::AudioOutput(const std::string& path, int format, int channels, int sampleRate) : path_(path) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) throw Unwritable(path, "it is a directory");

  const std::string::size_type slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty()) throw Unwritable(path, "no file name given");
  // Hidden and marked, so that a file left by a killed process is recognisable for what it is.
  temporary_ = folder + "/." + base + ".fxhost-XXXXXX";
  std::vector<char> name(temporary_.begin(), temporary_.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) {
    const int error = errno;
    temporary_.clear();
    throw Unwritable(path, std::strerror(error));
  }
  temporary_ = name.data();
  // mkstemp makes the file private; the result gets the permissions any new file would get.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, static_cast<mode_t>(0666 & ~mask));

  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = sampleRate;
  file_ = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
  if (!file_) {
    const std::string why = OneLine(sf_strerror(nullptr));
    close(fd);
    Discard();
    throw Unwritable(path, why);
  }
  // Samples past full scale saturate in integer formats instead of wrapping around.
  sf_command(file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
}

AudioOutput::~AudioOutput() {
  if (!committed_) Discard();
}

void AudioOutput::Write(const float* interleaved, int64_t frames) {
  if (sf_writef_float(file_, interleaved, frames) != frames) throw Unwritable(path_, OneLine(sf_strerror(file_)));
}

void AudioOutput::Commit() {
  const int closed = sf_close(file_);
  file_ = nullptr;
  if (closed != 0) throw Unwritable(path_, OneLine(sf_error_number(closed)));
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) throw Unwritable(path_, std::strerror(errno));
  committed_ = true;
}

void AudioOutput::Discard() {
  if (file_) sf_close(file_);
  file_ = nullptr;
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

}  // namespace fxhost
