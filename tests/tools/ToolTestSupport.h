// Helpers for the fxhost tests: running the built program, reading and writing audio files,
// a scratch folder per test, and where the plug-ins, fixtures and example clip live.
#pragma once

#include <sndfile.h>
#include <sys/types.h>

#include <string>
#include <vector>

struct ToolRun {
  int status = -1;        // exit status, when the program exited
  bool crashed = false;   // ended by a signal instead
  std::string out, err;
};

// Runs build/bin/fxhost with these arguments; standard input is empty (or the file `stdinPath`),
// stdout and stderr are captured in files (so stderr is not a terminal).
ToolRun RunFxhost(const std::vector<std::string>& args, const std::string& stdinPath = "/dev/null");

// Starts fxhost without waiting, its stderr into `errPath`; for tests that signal it.
pid_t StartFxhost(const std::vector<std::string>& args, const std::string& errPath = "/dev/null");
// The exit status once it ends (-1 when a signal ended it); kills it and fails the test when
// it has not ended after `seconds`, a bound far past any expected wait.
int WaitForExit(pid_t pid, int seconds = 30);
// Until fxhost holds its output open in `dir` (an unnamed file or a hidden temporary one), so
// a signal sent now lands in the middle of the render; false when that never happens.
bool WaitUntilWriting(pid_t pid, const std::string& dir);

struct Audio {
  SF_INFO info{};
  std::vector<float> samples;  // interleaved
  size_t frames() const { return samples.size() / static_cast<size_t>(info.channels); }
  float at(size_t frame, int channel) const { return samples[frame * static_cast<size_t>(info.channels) + channel]; }
};

Audio ReadAudio(const std::string& path);
void WriteAudio(const std::string& path, int format, int channels, int sampleRate, const std::vector<float>& samples);
// Integer access for exact round trips of PCM files (values scaled to 32 bits by libsndfile).
std::vector<int> ReadInts(const std::string& path);
void WriteInts(const std::string& path, int format, int channels, int sampleRate, const std::vector<int>& samples);

// A fresh empty folder, removed with everything in it at the end of the test.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }
  std::vector<std::string> Files() const;  // names of everything inside, hidden ones included

 private:
  std::string path_;
};

// Renders the example clip through build/vst/<plugin>.so with extra options into `dir`;
// fails the test (and returns an empty Audio) when fxhost does not succeed.
Audio RenderClip(const ScratchDir& dir, const std::string& plugin, const std::vector<std::string>& options = {});
// The example clip as read from its file.
Audio ClipAudio();

std::string PluginPath(const std::string& name);   // build/vst/<name>.so
std::string FixturePath(const std::string& name);  // the test plug-ins of tests/tools/fixtures
std::string ExampleClip();                         // examples/plucks.wav
// A file's bytes, empty when it cannot be read.
std::string FileContents(const std::string& path);
