// Host memory a plug-in may write, with canary bytes on both sides: a write before the first or
// past the last element given changes a canary. Each buffer is its own allocation, so under
// AddressSanitizer a write beyond the canaries is caught as well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

template <class T>
class Guarded {
 public:
  static constexpr size_t kGuardBytes = 64;
  static constexpr unsigned char kCanary = 0xA5;

  // count elements, each byte filled with fill; offset moves the start by that many bytes past
  // the guard (a host may hand over any pointer of the element's alignment).
  explicit Guarded(size_t count, unsigned char fill = 0, size_t offset = 0)
      : count_(count), start_(kGuardBytes + offset) {
    bytes_.reserve(start_ + count * sizeof(T) + kGuardBytes);
    bytes_.resize(start_, kCanary);
    bytes_.resize(start_ + count * sizeof(T), fill);
    bytes_.resize(start_ + count * sizeof(T) + kGuardBytes, kCanary);
  }
  Guarded(const Guarded&) = delete;
  Guarded& operator=(const Guarded&) = delete;

  T* data() { return reinterpret_cast<T*>(bytes_.data() + start_); }
  const T* data() const { return reinterpret_cast<const T*>(bytes_.data() + start_); }
  T& operator[](size_t i) { return data()[i]; }
  size_t size() const { return count_; }
  unsigned char* bytes() { return bytes_.data() + start_; }

  bool Intact() const {
    for (size_t i = 0; i < start_; ++i)
      if (bytes_[i] != kCanary) return false;
    for (size_t i = start_ + count_ * sizeof(T); i < bytes_.size(); ++i)
      if (bytes_[i] != kCanary) return false;
    return true;
  }

 private:
  size_t count_;
  size_t start_;
  std::vector<unsigned char> bytes_;
};
