// fxhost meets broken plug-ins: each one ends in one line, its exit status and no output file,
// never in a crash.
#include <gtest/gtest.h>

#include <fstream>

#include "ToolTestSupport.h"

namespace {

TEST(BadPlugin, EachIsRefusedWithAReasonAndNothingWritten) {
  ScratchDir dir;
  std::ofstream(dir / "text.so") << "not a library\n";
  const std::string clip = ExampleClip();
  struct Case {
    std::string plugin;
    const char* messagePart;
    int status;
  };
  const Case cases[] = {
      {dir / "missing.so", "cannot be opened: No such file or directory", 4},
      {dir.path(), "is a directory", 4},
      {dir / "text.so", "is not a loadable library", 4},
      {FixturePath("no_entry"), "has no VST 2 entry", 4},
      {FixturePath("null_entry"), "its entry returned no effect", 4},
      {FixturePath("bad_magic"), "without the VST 2 magic (found 'Nope')", 4},
      {FixturePath("negative_inputs"), "impossible channel counts (-3 inputs, 2 outputs)", 4},
      {FixturePath("huge_outputs"), "impossible channel counts (2 inputs, 1073741824 outputs)", 4},
      {FixturePath("no_process"), "offers no processing entry", 4},
      {FixturePath("six_channels"), "has 6 inputs and 6 outputs", 5},
  };
  for (const Case& c : cases) {
    const ToolRun render = RunFxhost({"render", c.plugin, clip, dir / "out.wav"});
    EXPECT_FALSE(render.crashed) << c.plugin;
    EXPECT_EQ(render.status, c.status) << c.plugin << ": " << render.err;
    EXPECT_NE(render.err.find(c.messagePart), std::string::npos) << render.err;
    EXPECT_EQ(render.err.find('\n'), render.err.size() - 1) << "one line: " << render.err;
    EXPECT_EQ(render.err.rfind("fxhost: ", 0), 0u) << render.err;
    EXPECT_EQ(dir.Files().size(), 1u) << "left behind by " << c.plugin;  // only text.so

    if (c.status == 4) {
      const ToolRun info = RunFxhost({"info", c.plugin});
      EXPECT_FALSE(info.crashed) << c.plugin;
      EXPECT_EQ(info.status, 4) << c.plugin;
      EXPECT_NE(info.err.find(c.messagePart), std::string::npos) << info.err;
    }
  }
}

// A plug-in that crashes midway takes the process down, but not before the temporary output
// is removed and the cause named. Sanitizer builds keep their own crash reports instead.
TEST(BadPlugin, CrashWhileProcessingLeavesNoOutput) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer reports the crash itself";
#endif
  ScratchDir dir;
  const ToolRun run = RunFxhost({"render", FixturePath("crash_thru"), ExampleClip(), dir / "out.wav", "--block", "64"});
  EXPECT_FALSE(run.crashed);
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, "fxhost: plug-in '" + FixturePath("crash_thru") + "' crashed; no output written\n");
  EXPECT_TRUE(dir.Files().empty());
}

}  // namespace
