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
#include <random>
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
  folder_ = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
  base_ = slash == std::string::npos ? path : path.substr(slash + 1);
  if (base_.empty()) throw Unwritable(target_.shownPath, "no file name given");

  // An unnamed file in the output's folder, named only once it is complete: nothing is left
  // behind even when the process is killed outright. It is named through /proc, so that is
  // needed too; elsewhere, and on file systems without unnamed files, a named temporary file.
  int fd = -1;
  if (access("/proc/self/fd", X_OK) == 0) fd = open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd >= 0) {
    unnamed_ = fd;
    fd = dup(unnamed_);  // libsndfile closes its descriptor; this one stays for the naming
    if (fd < 0) throw Unwritable(target_.shownPath, std::strerror(errno));
  } else {
    // Hidden and marked, so that a file left by a killed process is recognisable for what it is.
    std::string pattern = folder_ + "/." + base_ + ".fxhost-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    DyingSignalsBlocked blocked;  // a stop between creating and naming it would leave it behind
    fd = mkstemp(name.data());
    if (fd < 0) throw Unwritable(target_.shownPath, std::strerror(errno));
    temporary_ = name.data();
    SetLeftover(temporary_);
    // mkstemp makes the file private.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd, static_cast<mode_t>(0666 & ~mask));
  }
  // A file that is replaced passes its permissions on.
  struct stat st {};
  if (target_.exists && stat(path.c_str(), &st) == 0) fchmod(fd, st.st_mode & 07777);
  return fd;
}

void AudioOutput::NameUnnamed() {
  const std::string source = "/proc/self/fd/" + std::to_string(unnamed_);
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%06x", static_cast<unsigned>(random()) & 0xFFFFFFu);
    const std::string name = folder_ + "/." + base_ + ".fxhost-" + suffix;
    DyingSignalsBlocked blocked;
    if (linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      temporary_ = name;
      SetLeftover(temporary_);
      close(unnamed_);
      unnamed_ = -1;
      return;
    }
    if (errno != EEXIST) throw Unwritable(target_.shownPath, std::strerror(errno));
  }
  throw Unwritable(target_.shownPath, "no free temporary name");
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
  if (unnamed_ >= 0) NameUnnamed();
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
  if (unnamed_ >= 0) close(unnamed_);  // an unnamed file goes with its last descriptor
  unnamed_ = -1;
  if (!temporary_.empty()) {
    unlink(temporary_.c_str());
    temporary_.clear();
    SetLeftover("");
  }
}

}  // namespace fxhost
