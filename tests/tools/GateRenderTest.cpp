// The example clip through fxhush: bypass gives the input back; with the threshold at full
// scale nothing opens the gate, which shuts in the clip's opening silence and stays shut.
#include <gtest/gtest.h>

#include <algorithm>

#include "ToolTestSupport.h"

namespace {

bool Silent(const Audio& audio) {
  return std::all_of(audio.samples.begin(), audio.samples.end(), [](float v) { return v == 0.0f; });
}

TEST(GateRender, BypassReturnsTheInput) {
  ScratchDir dir;
  EXPECT_EQ(RenderClip(dir, "fxhush", {"--param", "2=1"}).samples, ClipAudio().samples);
}

TEST(GateRender, ThresholdAboveTheClipShutsTheGate) {
  ScratchDir dir;
  const Audio shut = RenderClip(dir, "fxhush", {"--param", "7=1"});
  ASSERT_EQ(shut.frames(), ClipAudio().frames());
  EXPECT_TRUE(Silent(shut));
  EXPECT_FALSE(Silent(RenderClip(dir, "fxhush")));  // the default threshold lets the plucks through
}

}  // namespace
