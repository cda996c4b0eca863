// The host's audio thread: the calls a host makes there (processing, and parameter changes
// while automation plays) run on a thread of their own, one at a time, while the caller waits.
// The hand-over is strict, so a round stays the same for the same seed, yet the effects see
// the thread rule at work: a parameter change there only marks the panel for the next idle.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class AudioThread {
 public:
  AudioThread();
  ~AudioThread();
  AudioThread(const AudioThread&) = delete;
  AudioThread& operator=(const AudioThread&) = delete;

  // Runs job on the audio thread and returns when it is done.
  void Run(const std::function<void()>& job);

 private:
  void Loop();

  std::mutex mutex_;
  std::condition_variable changed_;
  const std::function<void()>* job_ = nullptr;
  bool stop_ = false;
  std::thread thread_;
};
