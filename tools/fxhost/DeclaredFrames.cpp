// Small readers of the length fields of the headers whose data chunk libsndfile trims.
#include "DeclaredFrames.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace fxhost {
namespace {

// Finds the frame count a header claims without decoding audio. DeclaredFrames picks the format by
// its opening tags and hands an open Header to one reader: RiffFrames and AiffFrames walk chunks,
// AuFrames uses fixed offsets. Reads name their own offset, so they share no file position. A
// failed Tag is false and a failed number is 0, so a file that cannot be opened matches no tag and
// ends as kUnknown.
constexpr int64_t kUnknown = -1;

class Header {
 public:
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO; pread fails on
  // one, so its length stays unknown.
  explicit Header(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
  ~Header() {
    if (fd_ >= 0) close(fd_);
  }
  Header(const Header&) = delete;
  Header& operator=(const Header&) = delete;

  bool Read(int64_t offset, void* to, size_t n) const {
    return fd_ >= 0 && pread(fd_, to, n, static_cast<off_t>(offset)) == static_cast<ssize_t>(n);
  }
  bool Tag(int64_t offset, const char* tag) const {
    char text[4];
    return Read(offset, text, 4) && std::memcmp(text, tag, 4) == 0;
  }
  uint64_t Little(int64_t offset, int bytes) const {
    unsigned char b[8] = {};
    if (!Read(offset, b, static_cast<size_t>(bytes))) return 0;
    uint64_t v = 0;
    // Starts at the last byte, the most significant one: the bytes 44 AC become 0xAC44, or 44100.
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[i];
    return v;
  }
  uint64_t Big(int64_t offset, int bytes) const {
    unsigned char b[8] = {};
    if (!Read(offset, b, static_cast<size_t>(bytes))) return 0;
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | b[i];
    return v;
  }

 private:
  int fd_;
};

// Chunks after the 12-byte RIFF/RF64 header: the format's block size, then the data's length.
int64_t RiffFrames(const Header& h, bool rf64) {
  uint64_t blockAlign = 0, dataBytes = 0, ds64Data = 0;
  bool data = false;
  int64_t offset = 12;
  // The cap bounds the walk through a damaged header, where empty chunks would advance it only 8
  // bytes at a time.
  for (int chunks = 0; chunks < 64 && !data; ++chunks) {
    char id[4];
    if (!h.Read(offset, id, 4)) return kUnknown;
    const uint64_t size = h.Little(offset + 4, 4);
    // The ds64 body opens with the 8-byte RIFF size, so the data size lies at 8 + 8 from the
    // chunk's start.
    if (std::memcmp(id, "ds64", 4) == 0) ds64Data = h.Little(offset + 16, 8);
    if (std::memcmp(id, "fmt ", 4) == 0) blockAlign = h.Little(offset + 8 + 12, 2);
    if (std::memcmp(id, "data", 4) == 0) {
      data = true;
      dataBytes = rf64 && size == 0xFFFFFFFFu ? ds64Data : size;
    }
    // Steps over the 8-byte chunk header and a body padded to even length: a size of 5 moves on by
    // 14.
    offset += 8 + static_cast<int64_t>(size + (size & 1));
  }
  // A length of 0 or all ones is what writers that cannot seek back leave behind.
  if (!data || blockAlign == 0 || dataBytes == 0 || dataBytes == 0xFFFFFFFFu) return kUnknown;
  return static_cast<int64_t>(dataBytes / blockAlign);
}

int64_t AiffFrames(const Header& h) {
  int64_t offset = 12;
  for (int chunks = 0; chunks < 64; ++chunks) {
    // The frame count follows the 2-byte channel count in the COMM body, hence 8 + 2.
    if (h.Tag(offset, "COMM")) return static_cast<int64_t>(h.Big(offset + 10, 4));
    char id[4];
    if (!h.Read(offset, id, 4)) return kUnknown;
    const uint64_t size = h.Big(offset + 4, 4);
    offset += 8 + static_cast<int64_t>(size + (size & 1));
  }
  return kUnknown;
}

int64_t AuFrames(const Header& h) {
  const uint64_t dataBytes = h.Big(8, 4), encoding = h.Big(12, 4), channels = h.Big(20, 4);
  uint64_t bytes = 0;
  switch (encoding) {
    case 1: case 2: case 27: bytes = 1; break;  // mu-law, 8-bit, A-law
    case 3: bytes = 2; break;
    case 4: bytes = 3; break;
    case 5: case 6: bytes = 4; break;
    case 7: bytes = 8; break;
    default: return kUnknown;
  }
  if (dataBytes == 0xFFFFFFFFu || channels == 0) return kUnknown;
  // 16-bit stereo has 2 * 2 bytes a frame, so 400 data bytes make 100 frames.
  return static_cast<int64_t>(dataBytes / (bytes * channels));
}

}  // namespace

int64_t DeclaredFrames(const std::string& path) {
  const Header h(path);
  if ((h.Tag(0, "RIFF") || h.Tag(0, "RF64")) && h.Tag(8, "WAVE")) return RiffFrames(h, h.Tag(0, "RF64"));
  if (h.Tag(0, "FORM") && (h.Tag(8, "AIFF") || h.Tag(8, "AIFC"))) return AiffFrames(h);
  if (h.Tag(0, ".snd")) return AuFrames(h);
  return kUnknown;
}

}  // namespace fxhost
