// Process spawning with captured output, libsndfile helpers and test paths.
#include "ToolTestSupport.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace {

std::string Slurp(const std::string& path) {
  // A file that cannot be opened gives an empty string, just like an empty file.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

SNDFILE* OpenOrThrow(const std::string& path, int mode, SF_INFO& info) {
  SNDFILE* f = sf_open(path.c_str(), mode, &info);
  // There is no handle to ask after a failed open; with a null one libsndfile reports the error of
  // the last attempt. On success the caller owns the handle and must close it.
  if (!f) throw std::runtime_error("libsndfile cannot open " + path + ": " + sf_strerror(nullptr));
  return f;
}

}  // namespace

namespace {

// Starts the tool with its three standard streams tied to paths and returns at once; the caller
// must wait for the pid or it stays a zombie.
pid_t Spawn(const std::vector<std::string>& args, const std::string& in, const std::string& out, const std::string& err) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> all{FXHOST_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of the vector above, which must neither change nor go
  // away before posix_spawn returns.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, FXHOST_PATH, &actions, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " FXHOST_PATH);
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

}  // namespace

pid_t StartFxhost(const std::vector<std::string>& args, const std::string& errPath) {
  return Spawn(args, "/dev/null", "/dev/null", errPath);
}

// Polls every 10 ms, 100 times per second allowed. The result is the exit status, or -1 if a
// signal ended the process; running out of time also gives -1 but records a test failure as well.
int WaitForExit(pid_t pid, int seconds) {
  int wstatus = 0;
  for (int waited = 0; waited < seconds * 100; ++waited) {
    if (waitpid(pid, &wstatus, WNOHANG) == pid) return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  // The kill cannot be ignored, so this blocking wait ends and reaps the process.
  waitpid(pid, &wstatus, 0);
  ADD_FAILURE() << "fxhost did not stop within " << seconds << " s";
  return -1;
}

// Watches the process's open descriptors through Linux's /proc for up to 30 s (3000 rounds of 10
// ms). The directory must be spelled as the kernel reports it, because the link targets are
// compared by prefix.
bool WaitUntilWriting(pid_t pid, const std::string& dir) {
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  for (int i = 0; i < 3000; ++i) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
      const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
      // "dir/#123 (deleted)" for an unnamed file, "dir/.out.wav.fxhost-abc123" for a named one.
      if (target.rfind(dir + "/#", 0) == 0 || target.rfind(dir + "/.", 0) == 0) return true;
    }
    usleep(10000);
  }
  return false;
}

ToolRun RunFxhost(const std::vector<std::string>& args, const std::string& stdinPath) {
  // Captures go to a directory of their own, so they don't show up when a test counts the files in
  // its scratch directory. Files also take output of any length, where an unread pipe would fill
  // up and stall the tool.
  ScratchDir capture;
  const std::string outPath = capture / "stdout", errPath = capture / "stderr";
  ToolRun run;
  const pid_t pid = Spawn(args, stdinPath, outPath, errPath);
  int wstatus = 0;
  // Waits without a time limit; commands meant to hang go through StartFxhost and WaitForExit
  // instead.
  waitpid(pid, &wstatus, 0);
  run.crashed = WIFSIGNALED(wstatus);
  run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  run.out = Slurp(outPath);
  run.err = Slurp(errPath);
  return run;
}

Audio ReadAudio(const std::string& path) {
  Audio audio;
  SNDFILE* f = OpenOrThrow(path, SFM_READ, audio.info);
  audio.samples.resize(static_cast<size_t>(audio.info.frames * audio.info.channels));
  sf_readf_float(f, audio.samples.data(), audio.info.frames);
  sf_close(f);
  return audio;
}

void WriteAudio(const std::string& path, int format, int channels, int sampleRate, const std::vector<float>& samples) {
  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = sampleRate;
  SNDFILE* f = OpenOrThrow(path, SFM_WRITE, info);
  // Without clipping, a float beyond full scale could wrap round to the opposite sign when stored
  // as PCM. Float files are not affected.
  sf_command(f, SFC_SET_CLIPPING, nullptr, SF_TRUE);
  // The count is in frames, not samples: 2000 floats in stereo are 1000 frames.
  sf_writef_float(f, samples.data(), static_cast<sf_count_t>(samples.size() / static_cast<size_t>(channels)));
  sf_close(f);
}

std::vector<int> ReadInts(const std::string& path) {
  SF_INFO info{};
  SNDFILE* f = OpenOrThrow(path, SFM_READ, info);
  std::vector<int> samples(static_cast<size_t>(info.frames * info.channels));
  sf_readf_int(f, samples.data(), info.frames);
  sf_close(f);
  return samples;
}

void WriteInts(const std::string& path, int format, int channels, int sampleRate, const std::vector<int>& samples) {
  SF_INFO info{};
  info.format = format;
  info.channels = channels;
  info.samplerate = sampleRate;
  SNDFILE* f = OpenOrThrow(path, SFM_WRITE, info);
  sf_writef_int(f, samples.data(), static_cast<sf_count_t>(samples.size() / static_cast<size_t>(channels)));
  sf_close(f);
}

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "fxhost-test-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so the path is taken from the string
  // only afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // A failed removal is ignored, since a destructor must not throw. Symlinks are deleted
  // themselves, not followed.
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> ScratchDir::Files() const {
  std::vector<std::string> names;
  // Lists one level in no particular order; a subdirectory counts as one name, and hidden files
  // are included, so leftover temporary files show up.
  for (const auto& entry : std::filesystem::directory_iterator(path_)) names.push_back(entry.path().filename().string());
  return names;
}

std::string PluginPath(const std::string& name) {
  const char* dir = std::getenv("FX_PLUGIN_DIR");
  return std::string(dir ? dir : ".") + "/" + name + ".so";
}

std::string FixturePath(const std::string& name) { return std::string(FXHOST_FIXTURE_DIR) + "/" + name + ".so"; }

std::string ExampleClip() { return std::string(FXHOST_EXAMPLES_DIR) + "/plucks.wav"; }

std::string FileContents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Audio RenderClip(const ScratchDir& dir, const std::string& plugin, const std::vector<std::string>& options) {
  const std::string out = dir / (plugin + "-render.wav");
  std::vector<std::string> args{"render", PluginPath(plugin), ExampleClip(), out};
  args.insert(args.end(), options.begin(), options.end());
  const ToolRun run = RunFxhost(args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_FALSE(run.crashed);
  // Returns empty audio after a failed render, so the caller's comparison fails normally instead
  // of ReadAudio throwing over a missing file. A second render of the same plug-in in one
  // directory reuses the file name, which is fine because the samples are already in memory.
  if (run.status != 0) return Audio{};
  return ReadAudio(out);
}

Audio ClipAudio() { return ReadAudio(ExampleClip()); }
