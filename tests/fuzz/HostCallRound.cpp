// The steps of a round and the recovery check.
#include "HostCallRound.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "AudioThread.h"
#include "CrashReport.h"
#include "DispatcherCall.h"
#include "FuzzHost.h"
#include "ProcessCall.h"

namespace {

// Plays one seeded round against a plug-in: it makes the instances, sends them random requests,
// brings them back to sane values and closes them. Each request is described before it is made, so
// that a crash or a fault can name it. The first fault stops the random steps and the checks, but
// the closing still runs. One generator feeds the requests and the host's answers alike, so the
// order of draws is part of what a seed means.
std::string FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// A host block that follows the bad input, long enough for any of our delays to pass it.
constexpr int32_t kSettleFrames = 1024;
constexpr int32_t kLongestCheckBlock = 4096;

// editorOpens counts the open requests sent and not yet matched by a close, whatever the plug-in
// answered to them.
struct Instance {
  AEffect* effect = nullptr;
  int editorOpens = 0;
};

class Round {
 public:
  // Members are built in the order they are declared, so rng_ exists before host_ takes its
  // reference to it.
  Round(ParentWindows& windows, uint64_t seed) : rng_(seed), host_(rng_), windows_(windows) {}

  std::string Run(PluginEntryProc entry, int steps) {
    // Counted before the entry runs, so that windows left at the end can be told from those that
    // were there already.
    const unsigned topLevelsBefore = windows_.OtherTopLevelWindows();
    const int count = rng_.Chance(25) ? 2 : 1;
    for (int i = 0; i < count && fault_.empty(); ++i) {
      Describe("entry");
      if (AEffect* effect = entry(FuzzHost::Callback))
        instances_.push_back({effect, 0});
      else
        Fail("the entry gave no effect");
    }
    // If only the second entry fails, the first instance exists and still has to be opened and
    // closed, so the round goes on.
    if (instances_.empty()) return fault_;
    for (Instance& instance : instances_) Dispatcher(instance, effOpen);
    // Opening meets the host's starting answers, with no time information and no odd numbers; the
    // random ones begin here.
    host_.Shuffle();
    for (step_ = 0; step_ < steps && fault_.empty(); ++step_) {
      Instance& instance = instances_[rng_.Uniform(instances_.size())];
      Step(instance);
      if (rng_.Chance(5)) host_.Shuffle();
      // At 2 in 100, a round of 200 steps checks recovery about four times along the way, besides
      // the check of each instance at the end.
      if (rng_.Chance(2)) CheckRecovery(instance);
    }
    for (Instance& instance : instances_)
      if (fault_.empty()) CheckRecovery(instance);
    for (Instance& instance : instances_) Close(instance);
    // A host holds a parameter in touch until its edit ends, so every edit must end by then.
    if (fault_.empty() && host_.OpenEdits() != 0) Fail("left " + std::to_string(host_.OpenEdits()) + " edits open");
    // This has to follow the closing, as an editor may rightly be open until then.
    if (fault_.empty() && !windows_.NoPluginWindowsLeft(topLevelsBefore)) Fail("left windows on the screen");
    return fault_;
  }

 private:
  void Step(Instance& instance) {
    const uint64_t kind = rng_.Uniform(100);
    if (kind < 30) {
      Processing(instance, RandomProcessRequest(rng_));
    } else if (kind < 50) {
      const int32_t index = Index(rng_, instance.effect->numParams);
      const float value = ParameterValue(rng_);
      // The chance is drawn only in rounds that have an audio thread, so the other rounds use one
      // draw fewer here.
      const bool fromAudio = audioThread_ && rng_.Chance(50);
      Describe("setParameter(" + std::to_string(index) + ", " + FloatText(value) + ")" +
               (fromAudio ? " on the audio thread" : ""));
      OnThread(fromAudio, [&] { instance.effect->setParameter(instance.effect, index, value); });
    } else if (kind < 55) {
      const int32_t index = Index(rng_, instance.effect->numParams);
      Describe("getParameter(" + std::to_string(index) + ")");
      (void)instance.effect->getParameter(instance.effect, index);
    } else if (kind < 92) {
      Dispatcher(instance, RandomOpcode(rng_));
    } else {
      Editor(instance);
    }
    // The host's notes are collected after each step, so the fault is reported with the last
    // request described in that step.
    if (fault_.empty() && !host_.Fault().empty()) Fail(host_.Fault());
  }

  void Processing(Instance& instance, const ProcessRequest& request) {
    // The leading colons reach the free function for process requests, which the member of the
    // same name would hide.
    Describe(::Describe(request));
    std::string fault;
    // The job fills a local variable and draws from rng_, so OnThread must not return before the
    // job has ended.
    OnThread(audioThread_, [&] { fault = Process(instance.effect, request, rng_); });
    if (!fault.empty()) Fail(fault);
  }

  void Dispatcher(Instance& instance, int32_t opcode) {
    std::string description;
    // The opcode alone is noted first, in case the call never returns. The full description
    // replaces it before Fail, which quotes the last request noted.
    Describe("dispatcher(opcode " + std::to_string(opcode) + ")");
    const std::string fault = Dispatch(instance.effect, opcode, rng_, &description);
    Describe(description);
    if (!fault.empty()) Fail(fault);
  }

  // The editor's window requests, with $DISPLAY as it is, unset or naming no display.
  void Editor(Instance& instance) {
    const auto kind = rng_.Chance(70) ? DisplayVariable::Kind::AsItIs
                                      : rng_.Pick({DisplayVariable::Kind::Unset, DisplayVariable::Kind::NoSuchDisplay});
    // Stays in scope to the end of the method, so whichever request is chosen below runs under
    // this setting.
    DisplayVariable display(kind);
    AEffect* effect = instance.effect;
    switch (rng_.Uniform(7)) {
      case 0: {
        void* parent = windows_.Pick(rng_);
        Describe("dispatcher(effEditOpen, parent " + std::to_string(reinterpret_cast<uintptr_t>(parent)) + ")");
        effect->dispatcher(effect, effEditOpen, 0, 0, parent, 0.0f);
        ++instance.editorOpens;
        break;
      }
      case 1:
        Describe("dispatcher(effEditClose)");
        effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
        // A close is sent even when no editor was opened, and the count must not go below 0 for
        // it, or Close would send too few.
        if (instance.editorOpens > 0) --instance.editorOpens;
        break;
      case 2:
        Describe("the host destroys its window");
        windows_.DestroyRealWindow();
        break;
      case 3:
      case 4:
        Describe("the user sends input to the panels");
        windows_.SendInput(rng_);
        // Input is followed by idle calls, in which the editor gets its turn to handle it.
        [[fallthrough]];
      default:
        windows_.Sync();
        for (int i = rng_.Between(1, 3); i > 0; --i) {
          Describe("dispatcher(effEditIdle)");
          effect->dispatcher(effect, effEditIdle, 0, 0, nullptr, 0.0f);
        }
        break;
    }
    if (!windows_.HostErrorHandlerInPlace()) Fail("left an X error handler of its own installed");
  }

  // Finite parameters, a sane sample rate, a calm host and finite input: after one block the
  // output must be finite again.
  void CheckRecovery(Instance& instance) {
    host_.Calm();
    AEffect* effect = instance.effect;
    // Every parameter is set, so no bad value sent earlier stays in force through the check.
    for (int32_t i = 0; i < effect->numParams; ++i) {
      const float value = static_cast<float>(rng_.Unit());
      Describe("setParameter(" + std::to_string(i) + ", " + FloatText(value) + ") to recover");
      effect->setParameter(effect, i, value);
      // What a host shows and records: a normalised value again.
      const float reported = effect->getParameter(effect, i);
      // Written as a negated range because comparisons with NaN are false: asking for below 0 or
      // above 1 would let NaN pass.
      if (!(reported >= 0.0f && reported <= 1.0f)) {
        Fail("getParameter answers " + FloatText(reported));
        return;
      }
    }
    const float rate = SaneSampleRate(rng_);
    Describe("dispatcher(effSetSampleRate, " + FloatText(rate) + ") to recover");
    effect->dispatcher(effect, effSetSampleRate, 0, 0, nullptr, rate);

    ProcessRequest settle;
    settle.frames = kSettleFrames;
    // This block lets what is left of the bad input run out; finite output is asked for only of
    // the next one.
    Processing(instance, settle);
    ProcessRequest check;
    check.replacing = rng_.Chance(60);
    check.inPlace = rng_.Chance(30);
    check.frames = rng_.Between(1, kLongestCheckBlock);
    check.requireFinite = true;
    if (fault_.empty()) Processing(instance, check);
    // Ends the calm, so later steps, and the closing after the last check, meet random answers
    // again.
    host_.Shuffle();
  }

  void Close(Instance& instance) {
    AEffect* effect = instance.effect;
    if (rng_.Chance(20)) {
      Describe("the host destroys its window before closing the editor");
      windows_.DestroyRealWindow();
    }
    // One close too many is sent half the time: after two opens the loop plans two or three
    // closes, and each turn may end it early.
    for (int i = instance.editorOpens + static_cast<int>(rng_.Uniform(2)); i > 0; --i) {
      if (rng_.Chance(20)) break;  // some hosts close the effect with the editor open
      Describe("dispatcher(effEditClose) at the end");
      effect->dispatcher(effect, effEditClose, 0, 0, nullptr, 0.0f);
    }
    if (rng_.Chance(50)) {
      Describe("dispatcher(effMainsChanged, 0) at the end");
      effect->dispatcher(effect, effMainsChanged, 0, 0, nullptr, 0.0f);
    }
    Describe("dispatcher(effClose)");
    // The effect must not be used after this call, so it comes last.
    effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
  }

  // Some rounds process on an audio thread, as hosts do; the others on the caller's, as offline
  // hosts do (and because each hand-over to a thread costs a wake-up on a busy machine).
  void OnThread(bool audio, const std::function<void()>& job) {
    if (audio)
      audio_.Run(job);
    else
      job();
  }

  void Describe(const std::string& call) {
    char line[512];
    // Text longer than the buffer is cut off, not written past its end.
    std::snprintf(line, sizeof line, "step %d: %s", step_, call.c_str());
    crash_report::SetCall(line);
    if (trace_) std::fprintf(stderr, "%s\n", line);
  }

  void Fail(const std::string& what) {
    // Only the first fault is kept, as later ones may just follow from it.
    if (fault_.empty()) fault_ = std::string(crash_report::Call()) + ": " + what;
  }

  FuzzRandom rng_;
  FuzzHost host_;
  ParentWindows& windows_;
  // Declared after rng_ and host_, so it is destroyed before them and they outlast it.
  AudioThread audio_;
  // This is the round's first draw, made during construction. Moving it, or drawing before it,
  // changes what every seed plays.
  const bool audioThread_ = rng_.Chance(25);
  std::vector<Instance> instances_;
  // Making and opening the instances is reported as step 0, like the first random step; the final
  // checks and the closing carry the number at which the loop stopped.
  int step_ = 0;
  std::string fault_;
  const bool trace_ = std::getenv("FX_FUZZ_TRACE") != nullptr;
};

}  // namespace

std::string RunHostCallRound(PluginEntryProc entry, ParentWindows& windows, uint64_t seed, int steps) {
  // A new Round for each call means no state passes from one seed to the next, and its host takes
  // over the callback before the entry runs.
  return Round(windows, seed).Run(entry, steps);
}
