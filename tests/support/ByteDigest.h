// A 64-bit FNV-1a digest of the bytes it is given: long renders reduced to one number, so that
// tests and tools can tell whether two builds give the same output bit for bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct ByteDigest {
  void Add(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) value = (value ^ p[i]) * 0x100000001b3ull;
  }
  template <class T>
  void Add(const std::vector<T>& v) { Add(v.data(), v.size() * sizeof(T)); }
  void Add(float x) { Add(&x, sizeof x); }

  uint64_t value = 0xcbf29ce484222325ull;
};
