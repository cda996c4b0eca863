// The audio thread's hand-over.
#include "AudioThread.h"

// thread_ is declared last, so the mutex, condition and flags exist before Loop starts using them.
AudioThread::AudioThread() : thread_([this] { Loop(); }) {}

AudioThread::~AudioThread() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void AudioThread::Run(const std::function<void()>& job) {
  std::unique_lock<std::mutex> lock(mutex_);
  // Only the address is kept; the caller's job stays alive because Run waits until Loop clears the
  // pointer.
  job_ = &job;
  changed_.notify_all();
  changed_.wait(lock, [this] { return job_ == nullptr; });
}

void AudioThread::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stop_ || job_ != nullptr; });
    if (job_) {
      (*job_)();
      job_ = nullptr;
      changed_.notify_all();
    } else if (stop_) {
      return;
    }
  }
}
