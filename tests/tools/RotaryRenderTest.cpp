// The example clip through fxswirl: bypass gives the input back, the default sound does not.
#include <gtest/gtest.h>

#include "ToolTestSupport.h"

namespace {

TEST(RotaryRender, BypassReturnsTheInput) {
  ScratchDir dir;
  const Audio clip = ClipAudio();
  EXPECT_EQ(RenderClip(dir, "fxswirl", {"--param", "2=1"}).samples, clip.samples);
  const Audio swirled = RenderClip(dir, "fxswirl");
  ASSERT_EQ(swirled.samples.size(), clip.samples.size());
  EXPECT_NE(swirled.samples, clip.samples);
}

}  // namespace
