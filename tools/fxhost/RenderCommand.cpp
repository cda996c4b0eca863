// `render`: the input through the chain of effects, block by block, into the output. The
// effects hear a playing transport at the given tempo, and silence after the input for --tail
// and for their declared delay, which is then cut from the start so output and input line up.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "AudioInput.h"
#include "AudioOutput.h"
#include "ChannelLayout.h"
#include "ClipMeter.h"
#include "Commands.h"
#include "CrashGuard.h"
#include "EffectChain.h"
#include "Failure.h"
#include "HostCallback.h"
#include "HostContextScope.h"
#include "Leftover.h"
#include "Notes.h"
#include "OutputFormat.h"
#include "OutputTarget.h"
#include "Progress.h"
#include "SongPosition.h"

namespace fxhost {
namespace {

// Fills `interleaved` with up to `frames` frames; fewer only at the end of the file.
int64_t ReadBlock(AudioInput& input, float* interleaved, int64_t frames) {
  int64_t got = 0;
  // Read may hand over fewer frames than asked, so the loop keeps asking and takes only a 0 as the
  // end. RunRender relies on this: it treats a short block as the end of the input.
  while (got < frames) {
    const int64_t n = input.Read(interleaved + got * input.channels(), frames - got);
    if (n == 0) break;
    got += n;
  }
  return got;
}

// Planar buffers for one block of up to two channels.
struct Planes {
  std::vector<std::vector<float>> data;
  std::vector<float*> pointers;
  // The pointers lead into the inner vectors, so they hold only while those keep their size, and a
  // copied Planes would still point into the original's buffers.
  Planes(size_t channels, size_t frames) : data(channels, std::vector<float>(frames)) {
    for (auto& d : data) pointers.push_back(d.data());
  }
};

// Compares device and inode of the input already open, not paths, so another spelling of the same
// path is caught too.
void CheckNotTheOutput(const OutputTarget& target, const AudioInput& input) {
  if (SameFile(target, input.device(), input.inode()))
    throw Failure(ExitStatus::Output, "'" + target.shownPath + "' is the same file as " + input.name() +
                                          "; writing it would destroy what is read: choose another output");
}

// --format's container stands over the name's; without one a file's name must say a container.
int ChooseOutputFormat(const CommandLine& cmd, bool stream, int inputFormat, int channels, int rate) {
  FormatChoice choice = cmd.format.value_or(FormatChoice{});
  // A container given on the command line means the name is not consulted at all. Without one the
  // name supplies it, and an encoding that was asked for still wins over the name's.
  if (!choice.container) {
    const FormatChoice byName = stream ? FormatForStreamName(cmd.output, inputFormat) : FormatForFileName(cmd.output, inputFormat);
    choice.container = byName.container;
    if (!choice.encoding) choice.encoding = byName.encoding;
  }
  return ResolveOutputFormat(inputFormat, choice, channels, rate);
}

std::string Plural(int64_t n, const char* noun) { return std::to_string(n) + " " + noun + (n == 1 ? "" : "s"); }

}  // namespace

void RunRender(const CommandLine& cmd, std::FILE* progressOut, bool progressIsTerminal) {
  const Notes notes(progressOut, cmd.quiet);
  AudioInput input(cmd.input, cmd.acceptTruncated);
  CheckFileChannels(input.name(), input.channels());
  const OutputTarget target = ResolveOutputTarget(cmd.output);
  CheckNotTheOutput(target, input);
  const bool stream = target.kind == OutputTarget::Kind::Stream;
  SetLeftoverNote(stream ? "the output is incomplete" : "no output written");
  const int rate = input.sampleRate();

  HostContext context;
  context.sampleRate = static_cast<float>(rate);
  context.blockSize = cmd.blockSize;
  context.connectedInputs = input.channels();
  // Locals are destroyed in reverse order, so the chain goes before the guard, the scope and the
  // context it was handed. Keep these declarations in this order.
  HostContextScope scope(&context);

  CrashGuard guard(cmd.plugins[0].path);
  EffectChain chain(cmd.plugins, input.name(), input.channels(), context, guard);
  // The chain, not the input, decides the output's channel count, so the format can be chosen only
  // after the chain is built.
  const int channels = chain.outChannels();

  const int format = ChooseOutputFormat(cmd, stream, input.info().format, channels, rate);

  const SongPosition song(rate, cmd.tempo, cmd.timeSignature);
  song.Fill(context.timeInfo, 0);  // a plug-in may look at the transport while it is switched on
  const int64_t latency = chain.Start(rate, cmd.blockSize, cmd.acceptTruncated, cmd.keepLatency, notes);
  for (const auto& stage : chain.stages())
    if (stage->sidechainFile()) CheckNotTheOutput(target, *stage->sidechainFile());
  const int64_t compensation = cmd.keepLatency ? 0 : latency;

  // Constructed only after both same-file checks, the format choice and the chain's start, so a
  // failure in one of them comes before there is an output object.
  AudioOutput output(target, format, channels, rate);

  const size_t block = static_cast<size_t>(cmd.blockSize);
  std::vector<float> fileFrames(block * static_cast<size_t>(input.channels()));
  std::vector<float> outFrames(block * static_cast<size_t>(channels));
  Planes a(kMaxFileChannels, block), b(kMaxFileChannels, block);

  const int64_t tailFrames = static_cast<int64_t>(std::llrint(cmd.tailSeconds * rate));
  // With 1000 input frames, a delay of 64, no tail and blocks of 512, the chain gets 512, 512 (488
  // read, 24 silent) and 40 frames. Dropping the first 64 writes 448 + 512 + 40 = 1000.
  const int64_t extraFrames = tailFrames + compensation;
  // A negative frame count means the length is unknown; the total is then 0, too short for a bar.
  Progress progress(progressOut, progressIsTerminal && !cmd.quiet, input.frames() < 0 ? 0 : input.frames() + extraFrames, rate);
  ClipMeter meter;
  const bool integerOutput = IsIntegerEncoding(format);

  int64_t position = 0;
  int64_t extraLeft = extraFrames;
  int64_t dropLeft = compensation;
  bool inputEnded = false;
  for (;;) {
    const int64_t fromFile = inputEnded ? 0 : ReadBlock(input, fileFrames.data(), cmd.blockSize);
    // When the input ends exactly on a block boundary, the next read gives 0 frames and that block
    // is silence only, or ends the loop.
    if (fromFile < cmd.blockSize) inputEnded = true;
    const int64_t silence = std::min<int64_t>(cmd.blockSize - fromFile, extraLeft);
    extraLeft -= silence;
    const int32_t frames = static_cast<int32_t>(fromFile + silence);
    if (frames == 0) break;

    for (int c = 0; c < input.channels(); ++c) {
      float* plane = a.pointers[static_cast<size_t>(c)];
      for (int64_t i = 0; i < fromFile; ++i) plane[i] = fileFrames[static_cast<size_t>(i * input.channels() + c)];
      // The planes are reused, so without this the silent part would repeat samples of an earlier
      // block.
      std::fill(plane + fromFile, plane + frames, 0.0f);
    }
    song.Fill(context.timeInfo, position);
    float* const* result = chain.Process(a.pointers.data(), b.pointers.data(), frames);

    // A delay longer than a block takes several rounds: for 700 frames and blocks of 512, the
    // first skips 512 and keeps 0, the second skips 188 and keeps 324.
    const int32_t skip = static_cast<int32_t>(std::min<int64_t>(dropLeft, frames));
    dropLeft -= skip;
    const int32_t kept = frames - skip;
    for (int c = 0; c < channels; ++c)
      for (int32_t i = 0; i < kept; ++i) outFrames[static_cast<size_t>(i * channels + c)] = result[c][skip + i];
    if (integerOutput) meter.Add(outFrames.data(), static_cast<int64_t>(kept) * channels);
    output.Write(outFrames.data(), kept);
    // Counts frames fed to the chain, dropped ones included, so the transport follows the input
    // and not the output.
    position += frames;
    progress.Update(position);
  }

  chain.Stop();
  // Comes after Stop, so an exception thrown there leaves the output uncommitted.
  output.Commit();
  // The bar and the notes share progressOut, so the bar is finished before a message is written.
  progress.Finish();
  const std::string cut = input.TruncationNote();
  if (!cut.empty()) notes.Warn(cut);
  if (integerOutput) {
    if (meter.clipped() > 0)
      notes.Warn(Plural(meter.clipped(), "sample") + " clipped (peak " + meter.PeakText() +
                 "); lower the level or write floats with --format float");
    else
      notes.Note(meter.peak() > 0.0f ? "peak " + meter.PeakText() + ", nothing clipped" : "the output is silence");
  }
}

}  // namespace fxhost
