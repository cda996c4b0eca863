// Classifying the output path with lstat/stat and following symlinks by hand, so that the
// file finally replaced is the link's target and the link itself stays.
#include "OutputTarget.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "Failure.h"

namespace fxhost {
namespace {

// The kernel's own limit on links followed in one lookup.
constexpr int kMaxLinks = 40;

Failure Unwritable(const std::string& path, const std::string& why) {
  return Failure(ExitStatus::Output, "cannot write '" + path + "': " + why);
}

std::string Folder(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Names that stand for a process's own descriptors: resolving them would give a name in
// /proc or none at all ("pipe:[123]"), and replacing what they name would cut them off.
bool NamesADescriptor(const std::string& path) {
  return path == "/dev/stdout" || path == "/dev/stderr" || path.rfind("/dev/fd/", 0) == 0 ||
         path.rfind("/proc/", 0) == 0;
}

bool IsOwnStandardOutput(const std::string& path) {
  return path == "-" || path == "/dev/stdout" || path == "/dev/fd/1" || path == "/proc/self/fd/1";
}

}  // namespace

OutputTarget ResolveOutputTarget(const std::string& path) {
  OutputTarget target;
  target.shownPath = path;
  if (path.empty()) throw Unwritable(path, "no file name given");

  struct stat st {};
  if (IsOwnStandardOutput(path)) {
    // Audio data would scramble a terminal, as it would scramble any text tool's output.
    if (isatty(STDOUT_FILENO))
      throw Unwritable(path, "standard output is a terminal; redirect it to a file or a pipe, or name an output file");
    target.kind = OutputTarget::Kind::Stream;
    target.standardOutput = true;
    if (fstat(STDOUT_FILENO, &st) == 0) {
      target.exists = true;
      target.device = st.st_dev;
      target.inode = st.st_ino;
    }
    return target;
  }

  std::string current = path;
  for (int links = 0;; ++links) {
    if (NamesADescriptor(current)) {
      target.kind = OutputTarget::Kind::Stream;
      break;
    }
    if (lstat(current.c_str(), &st) != 0) {
      if (errno != ENOENT) throw Unwritable(path, std::strerror(errno));
      break;  // a new file (perhaps at a dangling link's target)
    }
    if (!S_ISLNK(st.st_mode)) break;
    if (links == kMaxLinks) throw Unwritable(path, "too many levels of symbolic links");
    std::vector<char> buffer(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4096) + 1);
    const ssize_t n = readlink(current.c_str(), buffer.data(), buffer.size() - 1);
    if (n < 0) throw Unwritable(path, std::strerror(errno));
    const std::string link(buffer.data(), static_cast<size_t>(n));
    current = link[0] == '/' ? link : Folder(current) + "/" + link;
  }
  target.filePath = current;

  if (stat(current.c_str(), &st) == 0) {
    target.exists = true;
    target.device = st.st_dev;
    target.inode = st.st_ino;
    if (S_ISDIR(st.st_mode)) throw Unwritable(path, "it is a directory");
    if (S_ISBLK(st.st_mode)) throw Unwritable(path, "it is a block device; fxhost does not write onto disks");
    if (S_ISSOCK(st.st_mode)) throw Unwritable(path, "it is a socket");
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) target.kind = OutputTarget::Kind::Stream;
  }
  return target;
}

bool SameFile(const OutputTarget& target, dev_t device, ino_t inode) {
  return target.exists && target.device == device && target.inode == inode;
}

}  // namespace fxhost
