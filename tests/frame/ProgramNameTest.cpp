// The program name is kept in 31 characters and never overruns a host's 24-byte buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "AudioEffect.h"
#include "EffectFrame.h"
#include "MockHost.h"

namespace {

// Works without a host callback, as the name requests need none.
class NamedEffect : public EffectFrame<AudioEffect> {
 public:
  NamedEffect() : EffectFrame<AudioEffect>(nullptr, 1, 1) { SetDefaultProgramName(); }
};

// The fill is not zero, so the returned string ends properly only if the effect wrote a
// terminator. Bytes from the host's limit onward must keep the fill.
std::string ReadName(AEffect* e) {
  char buffer[40];
  std::memset(buffer, 0x55, sizeof buffer);
  Dispatch(e, effGetProgramName, 0, 0, buffer);
  for (size_t i = kVstMaxProgNameLen; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], 0x55) << i;
  return buffer;
}

TEST(ProgramName, DefaultAndBoundedCopies) {
  NamedEffect fx;
  EXPECT_EQ(ReadName(fx.getAeffect()), "Default");

  struct Case { std::string given, readBack; };
  const std::string longName(100, 'a');
  // 23 characters and the terminator fill the 24 bytes exactly; of 100 characters, 23 come back.
  for (const Case& c : {Case{"Lead", "Lead"}, {"", ""},
                        {"exactly-twenty-three-ch", "exactly-twenty-three-ch"},
                        {longName, std::string(23, 'a')}}) {
    std::string given = c.given;
    Dispatch(fx.getAeffect(), effSetProgramName, 0, 0, given.data());
    EXPECT_EQ(ReadName(fx.getAeffect()), c.readBack);
  }
}

}  // namespace
