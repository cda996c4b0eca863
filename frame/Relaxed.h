// A value shared between the audio and the user-interface thread: written and read whole,
// with relaxed ordering, so the lock-free hand-over is defined behaviour.
#pragma once

#include <atomic>

template <class T>
class Relaxed {
 public:
  static_assert(std::atomic<T>::is_always_lock_free, "a cross-thread value must be lock-free");
  constexpr Relaxed(T initial = T()) : value_(initial) {}
  Relaxed(const Relaxed&) = delete;
  Relaxed& operator=(const Relaxed&) = delete;
  Relaxed& operator=(T v) {
    value_.store(v, std::memory_order_relaxed);
    return *this;
  }
  operator T() const { return value_.load(std::memory_order_relaxed); }
  T exchange(T v) { return value_.exchange(v, std::memory_order_relaxed); }

 private:
  std::atomic<T> value_;
};
