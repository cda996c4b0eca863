// Drawing of the bar: redrawn in place with a carriage return, once per percent.
#include "Progress.h"

#include <cmath>

#include "Leftover.h"

namespace fxhost {
namespace {
constexpr int kBarWidth = 40;
}

Progress::Progress(std::FILE* out, bool terminal, int64_t totalFrames, double sampleRate)
    : out_(out),
      enabled_(terminal && totalFrames > 0 && static_cast<double>(totalFrames) >= kProgressMinSeconds * sampleRate),
      total_(totalFrames) {}

Progress::~Progress() {
  if (lineOpen_) std::fputc('\n', out_);
  SetLineOpen(false);
}

void Progress::Update(int64_t doneFrames) {
  if (!enabled_) return;
  if (doneFrames > total_) doneFrames = total_;
  done_ = doneFrames;
  const int percent = static_cast<int>(doneFrames * 100 / total_);
  if (percent != lastPercent_) Draw(percent);
}

void Progress::Finish() {
  if (!enabled_) return;
  done_ = total_;
  if (lastPercent_ != 100) Draw(100);
  std::fputc('\n', out_);
  std::fflush(out_);
  lineOpen_ = false;
  SetLineOpen(false);
}

void Progress::Draw(int percent) {
  lastPercent_ = percent;
  char bar[kBarWidth + 1];
  const int filled = percent * kBarWidth / 100;
  for (int i = 0; i < kBarWidth; ++i) bar[i] = i < filled ? '#' : '.';
  bar[kBarWidth] = '\0';
  // The rate so far, applied to what remains.
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  const double left = done_ > 0 ? elapsed * static_cast<double>(total_ - done_) / static_cast<double>(done_) : 0.0;
  const long seconds = std::lround(left);
  // Before the first percent the rate says too little to be worth a figure.
  if (percent == 0) std::fprintf(out_, "\rrendering [%s] %3d%%", bar, percent);
  else std::fprintf(out_, "\rrendering [%s] %3d%%  %ld:%02ld left", bar, percent, seconds / 60, seconds % 60);
  std::fflush(out_);
  lineOpen_ = true;
  SetLineOpen(true);
}

}  // namespace fxhost
