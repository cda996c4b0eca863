// The descriptor record's entry points and the routing of the host's requests.
#include "AudioEffect.h"

#include <cmath>
#include <limits>

namespace {

// The constructor stored an AudioEffect pointer in object, so the cast back must name exactly that
// type and not a derived class.
AudioEffect* effectOf(AEffect* e) { return e ? static_cast<AudioEffect*>(e->object) : nullptr; }

// No exception may cross into the host: every entry runs its request through this, and one
// that throws answers what the host would get without an effect.
template <class Request, class Answer>
Answer Guarded(AEffect* e, Answer fallback, Request request) {
  // A null record, or one whose object is null, gets the same fallback as a request that throws.
  AudioEffect* fx = effectOf(e);
  if (!fx) return fallback;
  try {
    return request(*fx);
  } catch (...) {
    return fallback;
  }
}

intptr_t VSTCALLBACK dispatchEntry(AEffect* e, int32_t opcode, int32_t index, intptr_t value,
                                   void* ptr, float opt) {
  // effClose deletes the effect inside this call, and the record e is a member of it. Neither e
  // nor fx may be touched once the request has returned.
  return Guarded(e, intptr_t{0}, [&](AudioEffect& fx) { return fx.dispatcher(opcode, index, value, ptr, opt); });
}

// A block that throws part way leaves whatever the effect wrote so far.
void VSTCALLBACK processEntry(AEffect* e, float** in, float** out, int32_t frames) {
  // Guarded has to return a value, so requests without an answer return a 0 that is dropped.
  Guarded(e, 0, [&](AudioEffect& fx) {
    fx.process(in, out, frames);
    return 0;
  });
}

void VSTCALLBACK processReplacingEntry(AEffect* e, float** in, float** out, int32_t frames) {
  Guarded(e, 0, [&](AudioEffect& fx) {
    fx.processReplacing(in, out, frames);
    return 0;
  });
}

void VSTCALLBACK setParameterEntry(AEffect* e, int32_t index, float value) {
  Guarded(e, 0, [&](AudioEffect& fx) {
    fx.setParameter(index, value);
    return 0;
  });
}

float VSTCALLBACK getParameterEntry(AEffect* e, int32_t index) {
  return Guarded(e, 0.0f, [&](AudioEffect& fx) { return fx.getParameter(index); });
}

// The level times 32767, to nearest with ties to even; a level no integer holds answers 0.
intptr_t vuAnswer(float level) {
  // A level of 1.0 gives 32767; 0.5 gives 16383.5, a tie that goes to the even 16384. nearbyint
  // follows the current rounding mode, which is to nearest by default.
  const double scaled = std::nearbyint(static_cast<double>(level) * 32767.0);
  // Written as a negated <= so that NaN, for which every such comparison is false, also answers 0
  // and never reaches the cast.
  if (!(std::fabs(scaled) <= static_cast<double>(std::numeric_limits<int32_t>::max()))) return 0;
  return static_cast<intptr_t>(scaled);
}

}  // namespace

AudioEffect::AudioEffect(audioMasterCallback master, int32_t programs, int32_t params)
    : audioMaster(master), numPrograms(programs), numParams(params) {
  // The record starts zeroed, so flags, unique ID and initial delay stay 0 until the effect's own
  // constructor calls the setters.
  cEffect.magic = kEffectMagic;
  cEffect.dispatcher = dispatchEntry;
  cEffect.process = processEntry;
  cEffect.setParameter = setParameterEntry;
  cEffect.getParameter = getParameterEntry;
  cEffect.numPrograms = programs;
  cEffect.numParams = params;
  // One input and two outputs are only the starting values; an effect with other counts must call
  // setNumInputs and setNumOutputs.
  cEffect.numInputs = 1;
  cEffect.numOutputs = 2;
  cEffect.ioRatio = 1.0f;
  // Lets effectOf find the effect again. The address stays right because the class cannot be
  // copied.
  cEffect.object = this;
  cEffect.version = 1;
  // The entry is filled in for every effect, but the host is told of it only when
  // canProcessReplacing sets the flag.
  cEffect.processReplacing = processReplacingEntry;
}

// The effect owns its editor, so nobody else may delete it; having none is fine.
AudioEffect::~AudioEffect() { delete editor; }

void AudioEffect::setEditor(AEffEditor* newEditor) {
  editor = newEditor;
  setFlag(effFlagsHasEditor, newEditor != nullptr);
}

void AudioEffect::setFlag(int32_t flag, bool state) {
  if (state)
    cEffect.flags |= flag;
  else
    cEffect.flags &= ~flag;
}

intptr_t AudioEffect::callHost(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  // Without a host the answer is 0, which beginEdit and endEdit read as "not noted". For pins 0
  // means connected.
  return audioMaster ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
}

void AudioEffect::setParameterAutomated(int32_t index, float value) {
  // The effect takes the value before the host hears of it, so a host that reads the parameter
  // back during the call finds the new one.
  setParameter(index, value);
  callHost(audioMasterAutomate, index, 0, nullptr, value);
}

bool AudioEffect::beginEdit(int32_t index) { return callHost(audioMasterBeginEdit, index) != 0; }

bool AudioEffect::endEdit(int32_t index) { return callHost(audioMasterEndEdit, index) != 0; }

bool AudioEffect::getHostProductString(char* text) {
  return callHost(audioMasterGetProductString, 0, 0, text) != 0;
}

// The host answers 0 for a connected pin; without a host every pin counts as connected.
bool AudioEffect::isInputConnected(int32_t input) {
  // The value argument picks the side: 0 asks about an input pin, 1 about an output pin.
  return !audioMaster || callHost(audioMasterPinConnected, input, 0) == 0;
}

bool AudioEffect::isOutputConnected(int32_t output) {
  return !audioMaster || callHost(audioMasterPinConnected, output, 1) == 0;
}

intptr_t AudioEffect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  switch (opcode) {
    case effOpen:
      open();
      return 0;
    case effClose:
      close();
      // The effect must have been created with new. After this line no member may be used, so the
      // answer is a constant.
      delete this;
      return 1;
    // The range is checked at full width before the cast. With 8 programs 0 to 7 pass, while
    // 4294967296 is refused instead of being cut down to 0.
    case effSetProgram:
      // A negative number is no program either.
      if (value >= 0 && value < numPrograms) setProgram(static_cast<int32_t>(value));
      return 0;
    case effGetProgram:
      return getProgram();
    case effSetProgramName:
      if (ptr) setProgramName(static_cast<char*>(ptr));
      return 0;
    case effGetProgramName:
      if (ptr) getProgramName(static_cast<char*>(ptr));
      return 0;
    case effGetParamLabel:
      getParameterLabel(index, static_cast<char*>(ptr));
      return 0;
    case effGetParamDisplay:
      getParameterDisplay(index, static_cast<char*>(ptr));
      return 0;
    case effGetParamName:
      getParameterName(index, static_cast<char*>(ptr));
      return 0;
    case effGetVu:
      return vuAnswer(getVu());
    case effSetSampleRate:
      // The rate arrives in opt, being a float, while the block size below comes in value.
      setSampleRate(opt);
      return 0;
    case effSetBlockSize:
      setBlockSize(static_cast<int32_t>(value));
      return 0;
    case effMainsChanged:
      if (value)
        resume();
      else
        suspend();
      return 0;
    case effEditGetRect:
      return editor ? editor->getRect(static_cast<ERect**>(ptr)) : 0;
    case effEditOpen:
      return editor ? editor->open(ptr) : 0;
    case effEditClose:
      if (editor) editor->close();
      return 0;
    case effEditIdle:
      if (editor) editor->idle();
      return 0;
    case effIdentify:
      return kIdentifyAnswer;
    case effGetChunk:
      // A non-zero index asks for the current program alone, zero for the whole bank; effSetChunk
      // uses index the same way and passes the byte count in value.
      return getChunk(static_cast<void**>(ptr), index != 0);
    case effSetChunk:
      return setChunk(ptr, value, index != 0);
    default:
      return 0;
  }
}
