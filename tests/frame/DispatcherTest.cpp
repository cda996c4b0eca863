// The base classes route host requests and answer them as hosts expect.
#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <stdexcept>

#include "AudioEffectX.h"
#include "EffectFrame.h"
#include "MockHost.h"
#include "PluginEntry.h"

namespace {

// Raised by ProbeEffect's constructor and lowered by its destructor, so zero after a test step
// means that no effect was left behind, whether it was never built or was deleted.
int liveEffects = 0;

// The smallest effect on the real frame: one program and three parameters, of which only index 0
// is kept. The public fields let a test set what the effect answers and count what reached it
// without going through the host interface.
class ProbeEffect : public EffectFrame<AudioEffectX> {
 public:
  explicit ProbeEffect(audioMasterCallback master) : EffectFrame<AudioEffectX>(master, 1, 3) {
    ++liveEffects;
    SetDefaultProgramName();
  }
  ~ProbeEffect() override { --liveEffects; }
  float getVu() override { return vu; }
  void suspend() override { ++suspends; }
  void resume() override { ++resumes; }
  void setParameter(int32_t index, float value) override {
    if (index == 0) stored = value;
  }
  float getParameter(int32_t index) override { return index == 0 ? stored : 0.0f; }
  float vu = 0.0f;
  float stored = 0.0f;
  int suspends = 0, resumes = 0;
};

TEST(Entry, HostAnsweringVersionZeroGetsNothing) {
  MockHost host;
  host.versionAnswer = 0;
  // The entry asks the host for its version before there is an effect, which is why the recorded
  // call carries a null effect. An answer of 0 ends it there: one call, no object and a null
  // result.
  EXPECT_EQ(CreatePluginEffect<ProbeEffect>(MockHost::Callback), nullptr);
  EXPECT_EQ(liveEffects, 0);
  ASSERT_EQ(host.calls.size(), 1u);
  EXPECT_EQ(host.calls[0].opcode, audioMasterVersion);
  EXPECT_EQ(host.calls[0].effect, nullptr);
  EXPECT_EQ(CreatePluginEffect<ProbeEffect>(nullptr), nullptr);
}

TEST(Dispatcher, AnswersOfTheBaseRequests) {
  MockHost host;
  AEffect* e = CreatePluginEffect<ProbeEffect>(MockHost::Callback);
  ASSERT_NE(e, nullptr);
  auto* fx = static_cast<ProbeEffect*>(e->object);
  EXPECT_EQ(e->magic, 0x56737450);
  EXPECT_EQ(Dispatch(e, effIdentify), FourCharCode('N', 'v', 'E', 'f'));
  EXPECT_EQ(Dispatch(e, effOpen), 0);

  Dispatch(e, effSetProgram, 0, 1);  // not below the number of programs: ignored
  // A negative number must be turned away as well, since a check against the upper bound alone
  // would let it through. Program 0 stays current.
  Dispatch(e, effSetProgram, 0, -1);
  EXPECT_EQ(Dispatch(e, effGetProgram), 0);

  struct VuCase { float level; intptr_t answer; };
  // The level is scaled by 32767 and rounded: 0.5 gives 16383.5 and the answer is 16384, where
  // cutting off would give 16383. The sign is kept, so -1.0 gives -32767.
  for (VuCase c : {VuCase{1.0f, 32767}, {0.5f, 16384}, {0.0f, 0}, {-1.0f, -32767}}) {
    fx->vu = c.level;
    EXPECT_EQ(Dispatch(e, effGetVu), c.answer) << c.level;
  }

  Dispatch(e, effSetSampleRate, 0, 0, nullptr, 48000.0f);
  Dispatch(e, effSetBlockSize, 0, 256);
  EXPECT_EQ(fx->getSampleRate(), 48000.0f);
  EXPECT_EQ(fx->getBlockSize(), 256);
  // The joint request carries the block size in value and the sample rate in opt. Both differ from
  // the figures set just before, so a request that did nothing could not pass.
  EXPECT_EQ(Dispatch(e, effSetBlockSizeAndSampleRate, 0, 64, nullptr, 96000.0f), 1);
  EXPECT_EQ(fx->getBlockSize(), 64);
  EXPECT_EQ(fx->getSampleRate(), 96000.0f);

  // Value 1 switches on and reaches resume, 0 switches off and reaches suspend. The counts run
  // from the effect's creation, so they also show that opening it and setting rate and block size
  // called neither.
  Dispatch(e, effMainsChanged, 0, 1);
  Dispatch(e, effMainsChanged, 0, 0);
  EXPECT_EQ(fx->resumes, 1);
  EXPECT_EQ(fx->suspends, 1);

  // No editor: every editor request answers 0 and leaves the host's pointer alone.
  ERect* rect = reinterpret_cast<ERect*>(0x1);
  EXPECT_EQ(Dispatch(e, effEditGetRect, 0, 0, &rect), 0);
  EXPECT_EQ(Dispatch(e, effEditOpen, 0, 0, nullptr), 0);
  EXPECT_EQ(Dispatch(e, effEditIdle), 0);
  EXPECT_EQ(Dispatch(e, effEditClose), 0);
  EXPECT_EQ(e->flags & effFlagsHasEditor, 0);

  struct XCase { int32_t opcode; intptr_t answer; };
  // Each request gets the same text as its pointer. Only effCanDo takes it as a question, and the
  // base class answers 0 to it.
  for (XCase c : {XCase{effGetVstVersion, 2}, {effCanDo, 0}, {effCanBeAutomated, 1},
                  {effGetNumProgramCategories, 1}, {effConnectInput, 1}, {effConnectOutput, 1},
                  {effKeysRequired, 1}, {effGetEffectName, 0}, {effGetVendorString, 0},
                  {effGetProductString, 0}, {effGetPlugCategory, 0}, {effGetChunk, 0}, {79, 0}, {500, 0}})
    EXPECT_EQ(Dispatch(e, c.opcode, 0, 0, const_cast<char*>("bypass")), c.answer) << c.opcode;

  char text[16];
  // The fill shows whether the buffer was touched: the base class must not write even a
  // terminator, so all 16 bytes are still 'x' after each request.
  std::memset(text, 'x', sizeof text);
  for (int32_t op : {effGetParamLabel, effGetParamDisplay, effGetParamName}) {
    EXPECT_EQ(Dispatch(e, op, 0, 0, text), 0);
    for (char ch : text) EXPECT_EQ(ch, 'x');
  }

  // Closing deletes the effect, so neither e nor fx may be used after this line. The live count
  // proves that the destructor ran.
  EXPECT_EQ(Dispatch(e, effClose), 1);
  EXPECT_EQ(liveEffects, 0);
}

TEST(Dispatcher, AutomationAndHostQueries) {
  MockHost host;
  AEffect* e = CreatePluginEffect<ProbeEffect>(MockHost::Callback);
  auto* fx = static_cast<ProbeEffect*>(e->object);
  // Drops what was recorded during creation, so that calls[0] below is the automation call.
  host.Clear();
  fx->setParameterAutomated(0, 0.25f);
  EXPECT_EQ(fx->stored, 0.25f);
  ASSERT_EQ(host.Automations().size(), 1u);
  EXPECT_EQ(host.Automations()[0], std::make_pair(0, 0.25f));
  EXPECT_EQ(host.calls[0].effect, e);

  EXPECT_TRUE(fx->isInputConnected(1));
  // The answer changes between two identical questions, so the effect must ask the host each time
  // and not remember the first reply. That makes three recorded pin calls, the last one for output
  // 1, marked by value 1.
  host.secondInputConnected = false;
  EXPECT_FALSE(fx->isInputConnected(1));
  host.secondOutputConnected = false;
  EXPECT_FALSE(fx->isOutputConnected(1));
  const auto pins = host.CallsOf(audioMasterPinConnected);
  ASSERT_EQ(pins.size(), 3u);
  EXPECT_EQ(pins[2].index, 1);
  EXPECT_EQ(pins[2].value, 1);

  VstTimeInfo info{};
  host.timeInfo = &info;
  // The requested flags go to the host unchanged as value, and the host's own pointer comes back.
  EXPECT_EQ(fx->getTimeInfo(0x2600), &info);
  EXPECT_EQ(host.CallsOf(audioMasterGetTime).back().value, 0x2600);
  Dispatch(e, effClose);

  // Without a host callback every pin counts as connected and there is no time.
  ProbeEffect alone(nullptr);
  EXPECT_TRUE(alone.isInputConnected(1));
  EXPECT_TRUE(alone.isOutputConnected(1));
  EXPECT_EQ(alone.getTimeInfo(0x2600), nullptr);
  // The parameter is still stored when there is nobody to notify. This effect lives on the stack,
  // so it must not be sent effClose, which deletes.
  alone.setParameterAutomated(0, 0.5f);
  EXPECT_EQ(alone.stored, 0.5f);
}

}  // namespace

// An effect whose every operation throws: no entry lets the exception reach the host, and each
// answers as if there were nothing to answer.
class ThrowingEffect : public AudioEffect {
 public:
  // Derives from AudioEffect directly, so the test shows that the base class holds exceptions back
  // without help from EffectFrame.
  explicit ThrowingEffect(audioMasterCallback master) : AudioEffect(master, 1, 1) {}
  void setParameter(int32_t, float) override { throw std::runtime_error("set"); }
  float getParameter(int32_t) override { throw std::runtime_error("get"); }
  void process(float**, float**, int32_t) override { throw std::bad_alloc(); }
  // An int is not a std::exception, so only a handler that catches everything stops it.
  void processReplacing(float**, float**, int32_t) override { throw 7; }
  float getVu() override { throw std::runtime_error("vu"); }
};

TEST(Entry, NoExceptionCrossesAnyEntry) {
  MockHost host;
  AEffect* e = CreatePluginEffect<ThrowingEffect>(MockHost::Callback);
  ASSERT_NE(e, nullptr);
  float sample = 0.0f;
  float* channels[2] = {&sample, &sample};
  EXPECT_NO_THROW(e->setParameter(e, 0, 0.5f));
  EXPECT_EQ(e->getParameter(e, 0), 0.0f);
  EXPECT_NO_THROW(e->process(e, channels, channels, 1));
  EXPECT_NO_THROW(e->processReplacing(e, channels, channels, 1));
  EXPECT_EQ(Dispatch(e, effGetVu), 0);
  Dispatch(e, effClose);
}
