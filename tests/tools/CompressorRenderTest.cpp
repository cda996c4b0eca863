// The example clip through fxsqueeze: below the threshold the output is the input 60 samples
// late; bypass gives it back at once.
#include <gtest/gtest.h>

#include "ToolTestSupport.h"

namespace {

constexpr size_t kDelay = 60;  // the compressor's audio path delay, in samples

TEST(CompressorRender, BelowTheThresholdTheOutputIsTheInputDelayed) {
  ScratchDir dir;
  const Audio clip = ClipAudio();
  // Threshold at its top (+6 dB on the detector's scale), Gain at 0 dB: the clip never reaches it.
  // The tail lets the last 60 samples come out; the delay is kept, whether declared or not.
  const Audio out = RenderClip(dir, "fxsqueeze", {"--param", "6=1", "--param", "9=0.5", "--tail", "0.01", "--keep-latency"});
  ASSERT_EQ(out.frames(), clip.frames() + 441);
  for (size_t i = 0; i < out.frames(); ++i) {
    for (int c = 0; c < 2; ++c) {
      const float expected = i >= kDelay && i - kDelay < clip.frames() ? clip.at(i - kDelay, c) : 0.0f;
      ASSERT_EQ(out.at(i, c), expected) << "frame " << i << " channel " << c;
    }
  }
}

TEST(CompressorRender, BypassReturnsTheInputWithoutDelay) {
  ScratchDir dir;
  EXPECT_EQ(RenderClip(dir, "fxsqueeze", {"--param", "2=1"}).samples, ClipAudio().samples);
}

}  // namespace
