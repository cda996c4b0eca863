// A host holds a parameter in touch from its begin-edit to its end-edit, so every edit a panel
// begins must end, also when the host closes the effect while the edit is held.
#include <gtest/gtest.h>

#include "AudioEffectX.h"
#include "EffectFrame.h"
#include "MockHost.h"

namespace {

class HoldingEffect : public EffectFrame<AudioEffectX> {
 public:
  explicit HoldingEffect(audioMasterCallback master) : EffectFrame<AudioEffectX>(master, 1, 4) {}
};

TEST(HeldEdits, ClosingTheEffectEndsEachEditStillHeldOnce) {
  MockHost host;
  auto* fx = new HoldingEffect(MockHost::Callback);
  fx->BeginEdit(1);
  fx->BeginEdit(3);
  fx->BeginEdit(3);
  fx->EndEdit(1);
  host.Clear();
  EXPECT_EQ(Dispatch(fx->getAeffect(), effClose), 1);
  const std::vector<HostCall> ended = host.CallsOf(audioMasterEndEdit);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].index, 3);
}

}  // namespace
