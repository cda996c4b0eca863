// Outputs that are not a plain new file: the input itself under another name, a symlink, a
// FIFO, a character device and standard output. None may lose data or replace what is there.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "ToolTestSupport.h"

namespace {

// Every spelling of the input as output is refused before anything is written.
TEST(SafeOutput, TheInputUnderAnyNameIsRefused) {
  ScratchDir dir;
  const std::string in = dir / "x.wav";
  WriteAudio(in, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, std::vector<float>(2000, 0.25f));
  const std::string original = FileContents(in);
  ASSERT_EQ(link(in.c_str(), (dir / "hard.wav").c_str()), 0);
  ASSERT_EQ(symlink("x.wav", (dir / "soft.wav").c_str()), 0);
  mkdir((dir / "sub").c_str(), 0755);
  for (const std::string& out : {in, dir.path() + "/./x.wav", dir / "sub/../x.wav", dir / "hard.wav", dir / "soft.wav"}) {
    const ToolRun run = RunFxhost({"render", FixturePath("thru"), in, out});
    EXPECT_EQ(run.status, 6) << out;
    EXPECT_NE(run.err.find("is the same file as"), std::string::npos) << run.err;
    EXPECT_EQ(FileContents(in), original) << out;
  }
  EXPECT_EQ(dir.Files().size(), 4u);  // x, hard, soft, sub: no temporary file left
}

// A symlink stays a symlink; the file it points to gets the render.
TEST(SafeOutput, ASymlinkIsWrittenThroughToItsTarget) {
  ScratchDir dir;
  mkdir((dir / "takes").c_str(), 0755);
  std::ofstream(dir / "takes/old.wav") << "previous";
  ASSERT_EQ(symlink("takes/old.wav", (dir / "latest.wav").c_str()), 0);
  ASSERT_EQ(symlink("takes/new.wav", (dir / "dangling.wav").c_str()), 0);
  for (const char* name : {"latest.wav", "dangling.wav"}) {
    const ToolRun run = RunFxhost({"render", FixturePath("thru"), ExampleClip(), dir / name});
    ASSERT_EQ(run.status, 0) << run.err;
    struct stat st {};
    ASSERT_EQ(lstat((dir / name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << name;
    EXPECT_EQ(ReadAudio(dir / name).samples, ClipAudio().samples) << name;
  }
  EXPECT_EQ(dir.Files().size(), 3u);
}

// A FIFO is streamed into and stays a FIFO; a device is written, never replaced.
TEST(SafeOutput, FifosAndDevicesAreStreamedIntoNotReplaced) {
  ScratchDir dir;
  const std::string fifo = dir / "pipe.flac";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  std::string received;
  std::thread reader([&] { received = FileContents(fifo); });
  const ToolRun run = RunFxhost({"render", FixturePath("thru"), ExampleClip(), fifo});
  reader.join();
  EXPECT_EQ(run.status, 0) << run.err;
  struct stat st {};
  ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(received.compare(0, 4, "fLaC"), 0) << "the FIFO's extension chose FLAC, which streams";
  EXPECT_EQ(dir.Files(), std::vector<std::string>{"pipe.flac"});

  const ToolRun null = RunFxhost({"render", FixturePath("thru"), ExampleClip(), "/dev/null"});
  EXPECT_EQ(null.status, 0) << null.err;
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// "-" and /dev/stdout are standard output, whatever it is; a pipe needs a streamable format.
TEST(SafeOutput, DashIsStandardOutputAndStandardInput) {
  ScratchDir dir;
  for (const char* name : {"-", "/dev/stdout"}) {
    const ToolRun run = RunFxhost({"render", FixturePath("thru"), ExampleClip(), name, "--format", "flac"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::ofstream(dir / "out.flac", std::ios::binary) << run.out;
    EXPECT_EQ(ReadAudio(dir / "out.flac").samples, ClipAudio().samples) << name;
  }
  // A terminal is no place for audio data.
  const int terminal = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(grantpt(terminal), 0);
  ASSERT_EQ(unlockpt(terminal), 0);
  const std::string screen = ptsname(terminal);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int fd = open(screen.c_str(), O_WRONLY | O_NOCTTY);
    const int err = open((dir / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(fd, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    execl(FXHOST_PATH, FXHOST_PATH, "render", FixturePath("thru").c_str(), ExampleClip().c_str(), "-", "--format", "au",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  EXPECT_EQ(WaitForExit(pid), 6);
  close(terminal);
  EXPECT_NE(FileContents(dir / "err").find("standard output is a terminal"), std::string::npos) << FileContents(dir / "err");

  const ToolRun fromStdin = RunFxhost({"render", FixturePath("thru"), "-", dir / "again.wav"}, ExampleClip());
  ASSERT_EQ(fromStdin.status, 0) << fromStdin.err;
  EXPECT_EQ(ReadAudio(dir / "again.wav").samples, ClipAudio().samples);
}

}  // namespace
