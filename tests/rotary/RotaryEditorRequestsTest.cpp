// What the rotary effect asks of its editor: a panel refresh after every parameter change, a
// bracket around a preset load, and a meter update after every processing call.
#include <string>
#include <vector>

#include "EditorBridge.h"
#include "RotaryFixture.h"

namespace {

class RecordingBridge : public EditorBridge {
 public:
  RecordingBridge(AudioEffect* owner, std::vector<std::string>* log) : EditorBridge(owner), log_(log) {}
  void RefreshPanel() override { log_->push_back("refresh"); }
  void BeginPresetLoad() override { log_->push_back("begin"); }
  void EndPresetLoad() override { log_->push_back("end"); }
  void postUpdate() override { log_->push_back("update"); }

 private:
  std::vector<std::string>* log_;
};

class RotaryEditorTest : public RotaryTest {
 protected:
  void SetUp() override {
    RotaryTest::SetUp();
    // In the place of the effect's own editor, which goes; the effect owns and frees this one.
    auto* bridge = new RecordingBridge(fx, &log);
    delete fx->Bridge();
    fx->SetBridge(bridge);
  }
  std::vector<std::string> log;
};

TEST_F(RotaryEditorTest, EveryParameterChangeRefreshesThePanel) {
  for (int32_t index : {0, 1, 2, 5, 8, 9, -1}) Set(index, 0.25f);
  EXPECT_EQ(log, std::vector<std::string>(7, "refresh"));
}

TEST_F(RotaryEditorTest, PresetLoadBracketsItsEightValues) {
  fx->LoadPreset(0);
  EXPECT_TRUE(log.empty());
  fx->LoadPreset(6);
  std::vector<std::string> expected{"begin"};
  expected.insert(expected.end(), 8, "refresh");
  expected.push_back("end");
  EXPECT_EQ(log, expected);
}

TEST_F(RotaryEditorTest, EveryProcessingCallRequestsAMeterUpdate) {
  StereoBlock block(100);
  block.Replace(effect);
  block.Accumulate(effect);
  float* in[2] = {block.inL.data(), block.inR.data()};
  float* out[2] = {block.outL.data(), block.outR.data()};
  effect->processReplacing(effect, in, out, 0);
  effect->process(effect, in, out, -4);
  Set(2, 1.0f);
  block.Replace(effect);
  block.Accumulate(effect);
  const std::vector<std::string> expected{"update", "update", "update", "update", "refresh", "update", "update"};
  EXPECT_EQ(log, expected);
}

}  // namespace
