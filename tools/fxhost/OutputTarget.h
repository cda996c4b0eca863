// Where a render's output goes, decided before anything is written. A regular file (or a name
// not yet taken) is replaced as a whole: written beside it under a temporary name and renamed
// over it, through any symlinks to the file they point to. A FIFO, a character device and
// standard output ("-", /dev/stdout) are streamed into as they stand, never renamed over.
#pragma once

#include <sys/types.h>

#include <string>

namespace fxhost {

struct OutputTarget {
  enum class Kind { Replace, Stream } kind = Kind::Replace;
  std::string shownPath;  // as the user gave it, for messages
  std::string filePath;   // Replace: the file to put in place, symlinks resolved
  bool standardOutput = false;  // Stream: write to fd 1 rather than opening shownPath
  bool exists = false;          // something is there now (for the same-file check)
  dev_t device = 0;
  ino_t inode = 0;
};

// Throws an output Failure for a directory, a block device, a socket or a symlink loop.
OutputTarget ResolveOutputTarget(const std::string& path);

// True when the output already is the file at `device`/`inode` (the input, say): compared by
// identity, so dir/./x.wav, hard links and symlinks are all recognised.
bool SameFile(const OutputTarget& target, dev_t device, ino_t inode);

}  // namespace fxhost
