// The VST 2 binary interface as our plug-ins speak it: the descriptor record, the request codes
// in both directions, the time record and the editor rectangle. Layouts are pinned below.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
// 32-bit Windows has several calling conventions, so this one is spelled out: a build with another
// default would otherwise disagree with the host about the stack.
#define VSTCALLBACK __cdecl
#else
#define VSTCALLBACK
#endif

// Four characters packed with the first in bits 31..24.
constexpr int32_t FourCharCode(char a, char b, char c, char d) {
  // Each char becomes unsigned before widening, because a signed char above 127 would spread its
  // sign over the higher bytes. Shifting unsigned values also keeps a first character above 127
  // from overflowing.
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8) |
                              static_cast<uint32_t>(static_cast<unsigned char>(d)));
}

// Stands first in the record, where a host looks to tell a real effect from anything else.
constexpr int32_t kEffectMagic = FourCharCode('V', 's', 't', 'P');
constexpr int32_t kIdentifyAnswer = FourCharCode('N', 'v', 'E', 'f');

// The function types below take a pointer to the record, and the record holds pointers of those
// types, so its name must be known first.
struct AEffect;

// The answer is as wide as a pointer because some requests, such as audioMasterGetTime, return an
// address through it.
typedef intptr_t(VSTCALLBACK* audioMasterCallback)(AEffect* effect, int32_t opcode, int32_t index,
                                                    intptr_t value, void* ptr, float opt);
typedef intptr_t(VSTCALLBACK* AEffectDispatcherProc)(AEffect* effect, int32_t opcode, int32_t index,
                                                      intptr_t value, void* ptr, float opt);
// Audio is planar: inputs and outputs are arrays with one pointer per channel, each leading to
// sampleFrames floats.
typedef void(VSTCALLBACK* AEffectProcessProc)(AEffect* effect, float** inputs, float** outputs,
                                               int32_t sampleFrames);
typedef void(VSTCALLBACK* AEffectProcessDoubleProc)(AEffect* effect, double** inputs,
                                                     double** outputs, int32_t sampleFrames);
typedef void(VSTCALLBACK* AEffectSetParameterProc)(AEffect* effect, int32_t index, float value);
typedef float(VSTCALLBACK* AEffectGetParameterProc)(AEffect* effect, int32_t index);

// Host and plug-in are compiled apart and share this record by byte offset, so no field may be
// moved, resized or inserted.
struct AEffect {
  int32_t magic;
  AEffectDispatcherProc dispatcher;
  AEffectProcessProc process;
  AEffectSetParameterProc setParameter;
  AEffectGetParameterProc getParameter;
  int32_t numPrograms;
  int32_t numParams;
  int32_t numInputs;
  int32_t numOutputs;
  int32_t flags;
  intptr_t resvd1;
  intptr_t resvd2;
  int32_t initialDelay;
  int32_t realQualities;
  int32_t offQualities;
  float ioRatio;
  void* object;
  void* user;
  int32_t uniqueID;
  int32_t version;
  AEffectProcessProc processReplacing;
  // AudioEffect leaves this null and its flag unset, so effects built on it process in single
  // precision.
  AEffectProcessDoubleProc processDoubleReplacing;
  // Fills the record to its fixed size: with 8-byte pointers it starts at byte 136, and 136 + 56 =
  // 192.
  char future[56];
};

// Single bits, combined in AEffect::flags: an effect with an editor and replacing processing has 1
// + 16 = 17.
enum VstAEffectFlags : int32_t {
  effFlagsHasEditor = 1,
  effFlagsHasClip = 2,
  effFlagsHasVu = 4,
  effFlagsCanMono = 8,
  effFlagsCanReplacing = 16,
  effFlagsProgramChunks = 32,
  effFlagsIsSynth = 256,
  effFlagsNoSoundInStop = 512,
  effFlagsCanDoubleReplacing = 4096,
};

// Host -> plug-in requests through the dispatcher.
enum AEffectOpcodes : int32_t {
  // Codes without a number count up from the one before, so adding, removing or swapping a name
  // shifts all that follow. effIdentify comes to 22 and effSetChunk to 24, just below the
  // extension range.
  effOpen = 0, effClose, effSetProgram, effGetProgram, effSetProgramName, effGetProgramName,
  effGetParamLabel, effGetParamDisplay, effGetParamName, effGetVu, effSetSampleRate,
  effSetBlockSize, effMainsChanged, effEditGetRect, effEditOpen, effEditClose, effEditDraw,
  effEditMouse, effEditKey, effEditIdle, effEditTop, effEditSleep, effIdentify, effGetChunk,
  effSetChunk,
  // The extension range.
  effProcessEvents = 25, effCanBeAutomated, effString2Parameter, effGetNumProgramCategories,
  effGetProgramNameIndexed, effCopyProgram, effConnectInput, effConnectOutput,
  effGetInputProperties, effGetOutputProperties, effGetPlugCategory, effGetCurrentPosition,
  effGetDestinationBuffer, effOfflineNotify, effOfflinePrepare, effOfflineRun, effProcessVarIo,
  effSetSpeakerArrangement, effSetBlockSizeAndSampleRate, effSetBypass, effGetEffectName,
  effGetErrorText, effGetVendorString, effGetProductString, effGetVendorVersion,
  effVendorSpecific, effCanDo, effGetTailSize, effIdle, effGetIcon, effSetViewPosition,
  effGetParameterProperties, effKeysRequired, effGetVstVersion, effEditKeyDown, effEditKeyUp,
  effSetEditKnobMode, effGetMidiProgramName, effGetCurrentMidiProgram,
  effGetMidiProgramCategory, effHasMidiProgramsChanged, effGetMidiKeyName, effBeginSetProgram,
  effEndSetProgram, effGetSpeakerArrangement, effShellGetNextPlugin, effStartProcess,
  effStopProcess, effSetTotalSampleToProcess, effSetPanLaw, effBeginLoadBank,
  effBeginLoadProgram, effSetProcessPrecision, effGetNumMidiInputChannels,
  effGetNumMidiOutputChannels,
};

// Plug-in -> host requests through audioMaster.
enum AudioMasterOpcodes : int32_t {
  // Numbers are written out here because the list has gaps, such as the one between 8 and 13.
  audioMasterAutomate = 0,
  audioMasterVersion = 1,
  audioMasterCurrentId = 2,
  audioMasterIdle = 3,
  // The answer is inverted: 0 means the pin is connected.
  audioMasterPinConnected = 4,
  audioMasterWantMidi = 6,
  audioMasterGetTime = 7,
  audioMasterProcessEvents = 8,
  audioMasterIOChanged = 13,
  audioMasterSizeWindow = 15,
  audioMasterGetSampleRate = 16,
  audioMasterGetBlockSize = 17,
  audioMasterGetCurrentProcessLevel = 23,
  audioMasterGetVendorString = 32,
  audioMasterGetProductString = 33,
  audioMasterCanDo = 37,
  audioMasterUpdateDisplay = 42,
  audioMasterBeginEdit = 43,
  audioMasterEndEdit = 44,
};

// Top comes before left, unlike the usual x, y order; the width is right - left and the height
// bottom - top.
struct ERect {
  int16_t top;
  int16_t left;
  int16_t bottom;
  int16_t right;
};

// Eight doubles and six 32-bit integers make 64 + 24 = 88 bytes with no padding. A field counts
// only when its bit in flags is set; samplePos and sampleRate have no such bit.
struct VstTimeInfo {
  double samplePos;
  double sampleRate;
  double nanoSeconds;
  // Counted in quarter notes: one second at tempo 120 is 2.0.
  double ppqPos;
  double tempo;
  // Also in quarter notes: in 4/4 a ppqPos of 5.5 lies in the bar that starts at 4.0.
  double barStartPos;
  double cycleStartPos;
  double cycleEndPos;
  int32_t timeSigNumerator;
  int32_t timeSigDenominator;
  int32_t smpteOffset;
  int32_t smpteFrameRate;
  int32_t samplesToNextClock;
  int32_t flags;
};

enum VstTimeInfoFlags : int32_t {
  // SongPosition sets this only for the block at sample 0, where its flags come to 12035; later
  // blocks carry 12034.
  kVstTransportChanged = 1,
  kVstTransportPlaying = 2,
  kVstTransportCycleActive = 4,
  kVstTransportRecording = 8,
  kVstAutomationWriting = 64,
  kVstAutomationReading = 128,
  kVstNanosValid = 256,
  kVstPpqPosValid = 512,
  kVstTempoValid = 1024,
  kVstBarsValid = 2048,
  kVstCyclePosValid = 4096,
  kVstTimeSigValid = 8192,
  kVstSmpteValid = 16384,
  kVstClockValid = 32768,
};

// Sizes of the host buffers that texts are written into, each counting the terminating zero.
enum VstStringLimits : int32_t {
  // So a program name has at most 23 characters, and a parameter text just 7.
  kVstMaxProgNameLen = 24,
  kVstMaxParamStrLen = 8,
  kVstMaxVendorStrLen = 64,
  kVstMaxProductStrLen = 64,
  kVstMaxEffectNameLen = 32,
};

static_assert(sizeof(ERect) == 8, "ERect is four 16-bit integers");
static_assert(sizeof(VstTimeInfo) == 88, "VstTimeInfo layout");
// Both pointer sizes are covered, since the pointers and intptr_t fields change the total.
static_assert(sizeof(void*) == 8 ? sizeof(AEffect) == 192 : sizeof(AEffect) == 144, "AEffect layout");
// Checked only with 8-byte pointers; elsewhere the first half is already true. A shift here would
// make effectOf and the host disagree on where the effect is.
static_assert(sizeof(void*) != 8 || offsetof(AEffect, object) == 96, "AEffect object offset");
static_assert(kEffectMagic == 0x56737450, "four-character packing");
