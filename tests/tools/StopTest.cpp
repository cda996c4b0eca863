// Every way fxhost can be asked to stop, or be stopped by a plug-in, ends it promptly with a
// non-zero status and no temporary file: a plug-in that hangs (and ignores the signals for its
// own part), a plug-in that calls exit(), an input FIFO that nobody writes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <thread>

#include "ToolTestSupport.h"

namespace {

TEST(Stop, ASignalEndsARenderStuckInAPlugin) {
  struct Case {
    int signal;
    const char* said;
  };
  const Case cases[] = {{SIGINT, "interrupted (SIGINT)"}, {SIGTERM, "terminated (SIGTERM)"}, {SIGHUP, "hung up (SIGHUP)"},
                       {SIGQUIT, "quit (SIGQUIT)"}};
  for (const Case& c : cases) {
    ScratchDir dir;
    const pid_t pid = StartFxhost({"render", FixturePath("hang"), ExampleClip(), dir / "out.wav", "--block", "64"}, dir / "err");
    ASSERT_TRUE(WaitUntilWriting(pid, dir.path())) << c.said;
    usleep(100000);  // well inside the third call by now
    kill(pid, c.signal);
    EXPECT_EQ(WaitForExit(pid), 128 + c.signal) << c.said;
    EXPECT_EQ(FileContents(dir / "err"), std::string("fxhost: ") + c.said + "; no output written\n");
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"err"}) << c.said;
  }
}

// The output is an unnamed file until it is complete, so even a signal that cannot be caught
// leaves nothing behind.
TEST(Stop, EvenAKillLeavesNothing) {
  ScratchDir dir;
  const pid_t pid = StartFxhost({"render", FixturePath("hang"), ExampleClip(), dir / "out.wav", "--block", "64"});
  ASSERT_TRUE(WaitUntilWriting(pid, dir.path()));
  if (!dir.Files().empty()) {
    kill(pid, SIGTERM);
    WaitForExit(pid);
    GTEST_SKIP() << "this file system has no unnamed files; the temporary file has a name";
  }
  kill(pid, SIGKILL);
  EXPECT_EQ(WaitForExit(pid), -1);
  EXPECT_TRUE(dir.Files().empty());
}

TEST(Stop, APluginThatCallsExitFailsTheRender) {
  ScratchDir dir;
  std::ofstream(dir / "out.wav") << "the previous render";
  const ToolRun run = RunFxhost({"render", FixturePath("exit_call"), ExampleClip(), dir / "out.wav", "--block", "64"});
  EXPECT_EQ(run.status, 4);
  EXPECT_EQ(run.err, "fxhost: plug-in '" + FixturePath("exit_call") + "' ended the process; no output written\n");
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"out.wav"});
  EXPECT_EQ(FileContents(dir / "out.wav"), "the previous render");
}

TEST(Stop, AnInputFifoThatNobodyWritesDoesNotHoldOffASignal) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo((dir / "in.wav").c_str(), 0644), 0);
  const pid_t pid = StartFxhost({"render", FixturePath("thru"), dir / "in.wav", dir / "out.wav"}, dir / "err");
  // Until it waits in the FIFO's open, where the kernel names the wait; a kernel that hides the
  // name gets a few seconds instead.
  const std::string wchan = "/proc/" + std::to_string(pid) + "/wchan";
  for (int i = 0; i < 500 && FileContents(wchan).find("partner") == std::string::npos; ++i) usleep(10000);
  kill(pid, SIGTERM);
  EXPECT_EQ(WaitForExit(pid), 128 + SIGTERM);
  EXPECT_EQ(dir.Files().size(), 2u);  // the FIFO and the captured messages
}

}  // namespace
