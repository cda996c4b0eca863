// The progress bar: only for a person at a terminal, and only for long files.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Progress.h"

namespace fxhost {
namespace {

std::string Drawn(bool terminal, int64_t totalFrames) {
  std::FILE* out = std::tmpfile();
  {
    Progress progress(out, terminal, totalFrames, 44100.0);
    for (int64_t done = 0; done <= totalFrames; done += 1024) progress.Update(done);
    progress.Finish();
  }
  std::rewind(out);
  std::string text;
  for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
  std::fclose(out);
  return text;
}

TEST(Progress, DrawsOnlyOnATerminalForALongFile) {
  const int64_t minute = 60 * 44100;
  EXPECT_EQ(Drawn(false, minute), "");
  EXPECT_EQ(Drawn(true, 3 * 44100), "");
  const std::string bar = Drawn(true, minute);
  EXPECT_NE(bar.find("100%  0:00 left"), std::string::npos) << bar;
  EXPECT_EQ(bar.back(), '\n');
  // Redrawn in place, once per percent at most.
  EXPECT_EQ(bar.find('\n'), bar.size() - 1);
  size_t redraws = 0;
  for (char c : bar) redraws += c == '\r';
  EXPECT_LE(redraws, 101u);
}

}  // namespace
}  // namespace fxhost
