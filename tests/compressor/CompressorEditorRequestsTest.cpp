// What the compressor asks of its editor: a panel refresh after every parameter change, and a
// meter update every 1025 processed samples and once per bypassed block.
#include "CompressorFixture.h"
#include "EditorBridge.h"

namespace {

class RecordingBridge : public EditorBridge {
 public:
  using EditorBridge::EditorBridge;
  void RefreshPanel() override { ++refreshes; }
  void postUpdate() override { ++updates; }
  int refreshes = 0;
  int updates = 0;
};

class CompressorEditorTest : public CompressorTest {
 protected:
  void SetUp() override {
    CompressorTest::SetUp();
    // In the place of the compressor's own editor, which goes; the effect owns this one.
    bridge = new RecordingBridge(fx);
    delete fx->Bridge();
    fx->SetBridge(bridge);
  }
  RecordingBridge* bridge = nullptr;
};

TEST_F(CompressorEditorTest, EveryParameterChangeRefreshesThePanel) {
  for (int32_t index : {2, 3, 4, 5, 6, 7, 9, 0, 1, 8, 10, -1}) Set(index, 0.25f);
  EXPECT_EQ(bridge->refreshes, 12);
  effect->setParameter(effect, 8, 0.7f);
  EXPECT_EQ(bridge->refreshes, 13);
}

TEST_F(CompressorEditorTest, MeterUpdatesFollowTheSampleCountAndBypassedBlocks) {
  const size_t sizes[] = {1000, 24, 1, 700, 700, 651};  // 3076 samples: updates at 1025, 2050, 3075
  for (size_t frames : sizes) {
    StereoBlock block(frames, 0.1f);
    Run(block);
  }
  EXPECT_EQ(bridge->updates, 3);
  Set(2, 1.0f);
  StereoBlock bypassed(5000, 0.1f);
  Run(bypassed);
  StereoBlock empty(0);
  Run(empty);
  EXPECT_EQ(bridge->updates, 5);
}

}  // namespace
