// Writing the output: a temporary file renamed over the target, or a stream; clipping to the
// integer range.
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
#include "Leftover.h"
#include "OneLine.h"
#include "OutputFormat.h"

namespace fxhost {
namespace {

Failure Unwritable(const std::string& path, const std::string& why) {
  return Failure(ExitStatus::Output, "cannot write '" + path + "': " + why);
}

}  // namespace

AudioOutput::AudioOutput(const OutputTarget& target, int format, int channels, int sampleRate) : target_(target) {
  const bool stream = target.kind == OutputTarget::Kind::Stream;
  const int fd = stream ? OpenStream() : OpenTemporary();
  const bool pipe = lseek(fd, 0, SEEK_CUR) < 0 && errno == ESPIPE;

  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = sampleRate;
  file_ = sf_open_fd(fd, SFM_WRITE, &info, SF_TRUE);
  if (!file_) {
    std::string why = OneLine(sf_strerror(nullptr));
    if (pipe) why = DescribeFormat(format) + " cannot be streamed into a pipe; choose one of " + StreamableContainerNames() + " with --format";
    close(fd);
    Discard();
    throw Unwritable(target.shownPath, why);
  }
  // Samples past full scale saturate in integer formats instead of wrapping around.
  sf_command(file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
}

int AudioOutput::OpenTemporary() {
  const std::string& path = target_.filePath;
  const std::string::size_type slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base.empty()) throw Unwritable(target_.shownPath, "no file name given");
  // Hidden and marked, so that a file left by a killed process is recognisable for what it is.
  std::string pattern = folder + "/." + base + ".fxhost-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = -1;
  {
    DyingSignalsBlocked blocked;  // a stop between creating and naming it would leave it behind
    fd = mkstemp(name.data());
    if (fd >= 0) {
      temporary_ = name.data();
      SetLeftover(temporary_);
    }
  }
  if (fd < 0) throw Unwritable(target_.shownPath, std::strerror(errno));
  // mkstemp makes the file private; the result gets the permissions the file it replaces had,
  // or those any new file would get.
  struct stat st {};
  if (target_.exists && stat(path.c_str(), &st) == 0) {
    fchmod(fd, st.st_mode & 07777);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, static_cast<mode_t>(0666 & ~mask));
  }
  return fd;
}

int AudioOutput::OpenStream() {
  if (target_.standardOutput) {
    const int fd = dup(STDOUT_FILENO);
    if (fd < 0) throw Unwritable(target_.shownPath, std::strerror(errno));
    return fd;
  }
  // Blocks on a FIFO until a reader comes; a stop signal still ends fxhost meanwhile.
  const int fd = open(target_.shownPath.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) throw Unwritable(target_.shownPath, std::strerror(errno));
  return fd;
}

AudioOutput::~AudioOutput() {
  if (!committed_) Discard();
}

void AudioOutput::Write(const float* interleaved, int64_t frames) {
  if (sf_writef_float(file_, interleaved, frames) != frames) throw Unwritable(target_.shownPath, OneLine(sf_strerror(file_)));
}

void AudioOutput::Commit() {
  const int closed = sf_close(file_);
  file_ = nullptr;
  if (closed != 0) throw Unwritable(target_.shownPath, OneLine(sf_error_number(closed)));
  if (!temporary_.empty()) {
    DyingSignalsBlocked blocked;
    if (std::rename(temporary_.c_str(), target_.filePath.c_str()) != 0) throw Unwritable(target_.shownPath, std::strerror(errno));
    temporary_.clear();
    SetLeftover("");
  }
  committed_ = true;
}

void AudioOutput::Discard() {
  if (file_) sf_close(file_);
  file_ = nullptr;
  if (!temporary_.empty()) {
    unlink(temporary_.c_str());
    temporary_.clear();
    SetLeftover("");
  }
}

}  // namespace fxhost
