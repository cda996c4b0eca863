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
#include "EffectStage.h"
#include "Failure.h"
#include "HostCallback.h"
#include "HostContextScope.h"
#include "Leftover.h"
#include "Notes.h"
#include "OutputFormat.h"
#include "OutputTarget.h"
#include "Progress.h"
#include "SongPosition.h"
#include "StopSignals.h"

namespace fxhost {
namespace {

// Fills `interleaved` with up to `frames` frames; fewer only at the end of the file.
int64_t ReadBlock(AudioInput& input, float* interleaved, int64_t frames) {
  int64_t got = 0;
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
  Planes(size_t channels, size_t frames) : data(channels, std::vector<float>(frames)) {
    for (auto& d : data) pointers.push_back(d.data());
  }
};

void CheckNotTheOutput(const OutputTarget& target, const AudioInput& input) {
  if (SameFile(target, input.device(), input.inode()))
    throw Failure(ExitStatus::Output, "'" + target.shownPath + "' is the same file as " + input.name() +
                                          "; writing it would destroy what is read: choose another output");
}

std::string Plural(int64_t n, const char* noun) { return std::to_string(n) + " " + noun + (n == 1 ? "" : "s"); }

void NoteWiring(const Notes& notes, const EffectStage& stage) {
  const ChannelLayout& l = stage.layout();
  const std::string name = "plug-in '" + stage.path() + "'";
  if (l.instances > 1) notes.Note(name + " is mono: each channel runs through an instance of its own, with the same settings");
  if (l.sidechainInputs > 0 && !stage.hasSidechainFile())
    notes.Note(name + " has " + Plural(l.sidechainInputs, "sidechain input") + "; they get silence (--sidechain FILE feeds them)");
  if (l.pluginOutputs > l.mainOutputs)
    notes.Note(name + " has " + Plural(l.pluginOutputs, "output") + "; the first " + std::to_string(l.mainOutputs) + " are written");
}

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
  HostContextScope scope(&context);

  CrashGuard guard(cmd.plugins[0].path);
  std::vector<std::unique_ptr<EffectStage>> stages;
  int channels = input.channels();
  std::string source = input.name();
  for (const PluginChoice& choice : cmd.plugins) {
    guard.SetPlugin(choice.path);
    stages.push_back(std::make_unique<EffectStage>(choice, source, channels, context));
    // A plug-in may have put handlers of its own in place of fxhost's while it loaded.
    guard.Rearm();
    InstallStopHandlers();
    channels = stages.back()->layout().outChannels();
    source = "the output of plug-in '" + choice.path + "'";
  }

  // --format's container stands over the name's; without one the name must say a container.
  FormatChoice choice = cmd.format.value_or(FormatChoice{});
  if (!choice.container) {
    const FormatChoice byName = stream ? FormatForStreamName(cmd.output, input.info().format)
                                       : FormatForFileName(cmd.output, input.info().format);
    choice.container = byName.container;
    if (!choice.encoding) choice.encoding = byName.encoding;
  }
  const int format = ResolveOutputFormat(input.info().format, choice, channels, rate);

  const SongPosition song(rate, cmd.tempo, cmd.timeSignature);
  song.Fill(context.timeInfo, 0);  // a plug-in may look at the transport while it is switched on
  int64_t latency = 0;
  for (const auto& stage : stages) {
    guard.SetPlugin(stage->path());
    stage->Start(static_cast<float>(rate), cmd.blockSize);
    // The sidechain meets the stream as delayed by the plug-ins before this one.
    stage->OpenSidechain(rate, cmd.acceptTruncated, cmd.keepLatency ? 0 : latency);
    if (stage->sidechainFile()) CheckNotTheOutput(target, *stage->sidechainFile());
    latency += stage->latency(rate);
    NoteWiring(notes, *stage);
  }
  if (latency > 0)
    notes.Note(cmd.keepLatency ? "keeping the plug-ins' declared delay of " + Plural(latency, "frame")
                               : "removing the plug-ins' declared delay of " + Plural(latency, "frame") +
                                     " so output and input line up (--keep-latency keeps it)");
  const int64_t compensation = cmd.keepLatency ? 0 : latency;

  AudioOutput output(target, format, channels, rate);

  const size_t block = static_cast<size_t>(cmd.blockSize);
  std::vector<float> fileFrames(block * static_cast<size_t>(input.channels()));
  std::vector<float> outFrames(block * static_cast<size_t>(channels));
  Planes a(kMaxFileChannels, block), b(kMaxFileChannels, block);

  const int64_t tailFrames = static_cast<int64_t>(std::llrint(cmd.tailSeconds * rate));
  const int64_t extraFrames = tailFrames + compensation;
  Progress progress(progressOut, progressIsTerminal && !cmd.quiet, input.frames() < 0 ? 0 : input.frames() + extraFrames, rate);
  ClipMeter meter;
  const bool integerOutput = IsIntegerEncoding(format);

  int64_t position = 0;
  int64_t extraLeft = extraFrames;
  int64_t dropLeft = compensation;
  bool inputEnded = false;
  for (;;) {
    const int64_t fromFile = inputEnded ? 0 : ReadBlock(input, fileFrames.data(), cmd.blockSize);
    if (fromFile < cmd.blockSize) inputEnded = true;
    const int64_t silence = std::min<int64_t>(cmd.blockSize - fromFile, extraLeft);
    extraLeft -= silence;
    const int32_t frames = static_cast<int32_t>(fromFile + silence);
    if (frames == 0) break;

    for (int c = 0; c < input.channels(); ++c) {
      float* plane = a.pointers[static_cast<size_t>(c)];
      for (int64_t i = 0; i < fromFile; ++i) plane[i] = fileFrames[static_cast<size_t>(i * input.channels() + c)];
      std::fill(plane + fromFile, plane + frames, 0.0f);
    }
    song.Fill(context.timeInfo, position);
    Planes* in = &a;
    Planes* out = &b;
    for (const auto& stage : stages) {
      if (stages.size() > 1) guard.SetPlugin(stage->path());
      stage->Process(in->pointers.data(), frames, out->pointers.data());
      std::swap(in, out);
    }

    const int32_t skip = static_cast<int32_t>(std::min<int64_t>(dropLeft, frames));
    dropLeft -= skip;
    const int32_t kept = frames - skip;
    for (int c = 0; c < channels; ++c)
      for (int32_t i = 0; i < kept; ++i) outFrames[static_cast<size_t>(i * channels + c)] = in->pointers[static_cast<size_t>(c)][skip + i];
    if (integerOutput) meter.Add(outFrames.data(), static_cast<int64_t>(kept) * channels);
    output.Write(outFrames.data(), kept);
    position += frames;
    progress.Update(position);
  }

  for (const auto& stage : stages) stage->Stop();
  output.Commit();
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
