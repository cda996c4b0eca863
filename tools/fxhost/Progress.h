// The progress bar on standard error, with the time left: drawn only for a person watching a
// terminal, and only when the file is long enough for the wait to be noticed.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace fxhost {

// Files shorter than this render in moments; a bar would only flicker.
constexpr double kProgressMinSeconds = 30.0;

class Progress {
 public:
  // Draws on `out` when `terminal` and the render lasts at least kProgressMinSeconds of audio.
  Progress(std::FILE* out, bool terminal, int64_t totalFrames, double sampleRate);
  ~Progress();  // ends an unfinished bar's line, so a following message starts on its own
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  bool shown() const { return enabled_; }
  void Update(int64_t doneFrames);
  void Finish();

 private:
  void Draw(int percent);

  std::FILE* out_;
  bool enabled_;
  int64_t total_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  int64_t done_ = 0;
  int lastPercent_ = -1;
  bool lineOpen_ = false;
};

}  // namespace fxhost
