// fxhost meets bad files and bad option values: one line, the right exit status, and the
// output folder as it was (an existing output file keeps its content).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "ToolTestSupport.h"

namespace {

TEST(BadInput, EachIsReportedAndTheOutputFolderStaysAsItWas) {
  ScratchDir dir;
  std::ofstream(dir / "garbage.wav") << "RIFF but not really a wave file at all";
  WriteAudio(dir / "three.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 3, 44100, std::vector<float>(300, 0.1f));
  std::ofstream(dir / "out.wav") << "the previous render";
  const std::string clip = ExampleClip();
  const std::string thru = FixturePath("thru");
  struct Case {
    std::vector<std::string> args;
    const char* messagePart;
    int status;
  };
  const Case cases[] = {
      {{"render", thru, dir / "none.wav", dir / "out.wav"}, "cannot read", 3},
      {{"render", thru, dir / "garbage.wav", dir / "out.wav"}, "cannot read", 3},
      {{"render", thru, dir.path(), dir / "out.wav"}, "it is a directory", 3},
      {{"render", thru, dir / "three.wav", dir / "out.wav"}, "has 3 channels; fxhost renders mono or stereo", 5},
      {{"render", thru, clip, dir / "out.wav", "--param", "4=0.5"}, "no parameter 4: the plug-in has parameters 0 to 3", 2},
      {{"params", thru, "--set", "7=0"}, "no parameter 7", 2},
      {{"render", thru, clip, dir / "out.wav", "--tempo", "0"}, "bad --tempo '0'", 2},
      {{"render", thru, clip, dir / "out.wav", "--format", "flac:float"}, "cannot write FLAC, 32-bit float", 2},
      {{"render", thru, clip, dir / "no/such/folder/out.wav"}, "cannot write", 6},
      {{"render", thru, clip, dir.path()}, "it is a directory", 6},
  };
  const size_t filesBefore = dir.Files().size();
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& a : c.args) joined += a + " ";
    const ToolRun run = RunFxhost(c.args);
    EXPECT_FALSE(run.crashed) << joined;
    EXPECT_EQ(run.status, c.status) << joined << run.err;
    EXPECT_NE(run.err.find(c.messagePart), std::string::npos) << joined << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    EXPECT_EQ(dir.Files().size(), filesBefore) << "left behind by " << joined;
    EXPECT_EQ(FileContents(dir / "out.wav"), "the previous render") << joined;
  }
}

TEST(BadInput, NoCommandPrintsWhereToLookAndFailsAsUsage) {
  const ToolRun none = RunFxhost({});
  EXPECT_EQ(none.status, 2);
  EXPECT_NE(none.err.find("try fxhost --help"), std::string::npos);
  const ToolRun help = RunFxhost({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("fxhost render PLUGIN.so [PLUGIN.so...] IN OUT"), std::string::npos);
}

// A render stopped midway removes its temporary file and reports the interruption.
TEST(BadInput, InterruptedRenderLeavesNothing) {
  ScratchDir dir;
  // Ten seconds in blocks of 64 through a plug-in that takes a millisecond a block: seconds of work.
  WriteAudio(dir / "long.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, std::vector<float>(2 * 441000, 0.25f));
  const std::string out = dir / "out.wav";
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::freopen("/dev/null", "w", stderr);
    execl(FXHOST_PATH, FXHOST_PATH, "render", FixturePath("slow_thru").c_str(), (dir / "long.wav").c_str(), out.c_str(),
          "--block", "64", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Wait until the output is open, so the signal lands in the middle of the render.
  EXPECT_TRUE(WaitUntilWriting(pid, dir.path()));
  kill(pid, SIGINT);
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  ASSERT_TRUE(WIFEXITED(wstatus));
  EXPECT_EQ(WEXITSTATUS(wstatus), 130);
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"long.wav"});
}

}  // namespace
