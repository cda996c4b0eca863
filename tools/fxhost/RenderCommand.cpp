// `render`: the input file through the effect, block by block, into the output file. The
// effect hears a playing transport at the given tempo, and silence after the input for --tail.
#include <algorithm>
#include <cmath>
#include <vector>

#include "AudioInput.h"
#include "AudioOutput.h"
#include "BlockProcessor.h"
#include "ChannelLayout.h"
#include "Commands.h"
#include "CrashGuard.h"
#include "Failure.h"
#include "HostCallback.h"
#include "HostContextScope.h"
#include "Interrupt.h"
#include "LoadedEffect.h"
#include "OutputFormat.h"
#include "ParameterSettings.h"
#include "Progress.h"
#include "SongPosition.h"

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

}  // namespace

void RunRender(const CommandLine& cmd, std::FILE* progressOut, bool progressIsTerminal) {
  AudioInput input(cmd.input);
  CheckFileChannels(cmd.input, input.channels());
  const int rate = input.sampleRate();

  HostContext context;
  context.sampleRate = static_cast<float>(rate);
  context.blockSize = cmd.blockSize;
  context.connectedInputs = input.channels();
  HostContextScope scope(&context);

  CrashGuard guard(cmd.plugin);
  LoadedEffect plugin(cmd.plugin);
  AEffect* effect = plugin.effect();
  const ChannelLayout layout = PlanChannels(*effect, cmd.input, input.channels());
  context.connectedOutputs = layout.pluginOutputs;

  FormatChoice choice = cmd.format.value_or(FormatChoice{});
  if (!choice.container) choice.container = ContainerForFileName(cmd.output, input.info().format);
  const int format = ResolveOutputFormat(input.info().format, choice, layout.pluginOutputs, rate);
  // Checked before the output exists, so a bad index leaves nothing behind.
  CheckParameterSettings(*effect, cmd.params);
  AudioOutput output(cmd.output, format, layout.pluginOutputs, rate);
  guard.SetCleanupPath(output.temporaryPath());
  const SongPosition song(rate, cmd.tempo, cmd.timeSignature);
  song.Fill(context.timeInfo, 0);  // a plug-in may look at the transport while it is switched on

  plugin.Dispatch(effSetSampleRate, 0, 0, nullptr, static_cast<float>(rate));
  plugin.Dispatch(effSetBlockSize, 0, cmd.blockSize);
  ApplyParameterSettings(plugin, cmd.params);
  plugin.Resume();

  const size_t block = static_cast<size_t>(cmd.blockSize);
  std::vector<float> fileFrames(block * static_cast<size_t>(layout.fileChannels));
  std::vector<float> outFrames(block * static_cast<size_t>(layout.pluginOutputs));
  BlockProcessor processor(effect, layout, cmd.blockSize, plugin.CanReplace());

  const int64_t tailFrames = static_cast<int64_t>(std::llrint(cmd.tailSeconds * rate));
  Progress progress(progressOut, progressIsTerminal, input.frames() + tailFrames, rate);

  int64_t position = 0;
  int64_t tailLeft = tailFrames;
  bool inputEnded = false;
  for (;;) {
    if (Interrupted()) throw Failure(ExitStatus::Interrupted, "interrupted; no output written");
    const int64_t fromFile = inputEnded ? 0 : ReadBlock(input, fileFrames.data(), cmd.blockSize);
    if (fromFile < cmd.blockSize) inputEnded = true;
    const int64_t silence = std::min<int64_t>(cmd.blockSize - fromFile, tailLeft);
    tailLeft -= silence;
    const int64_t frames = fromFile + silence;
    if (frames == 0) break;

    song.Fill(context.timeInfo, position);
    processor.Process(fileFrames.data(), static_cast<int32_t>(fromFile), static_cast<int32_t>(frames), outFrames.data());
    output.Write(outFrames.data(), frames);
    position += frames;
    progress.Update(position);
  }

  plugin.Suspend();
  output.Commit();
  progress.Finish();
}

}  // namespace fxhost
