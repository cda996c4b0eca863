// The extension requests' defaults and the host's time query.
#include "AudioEffectX.h"

intptr_t AudioEffectX::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
  switch (opcode) {
    case effCanBeAutomated:
      return canParameterBeAutomated(index) ? 1 : 0;
    case effGetNumProgramCategories:
      return getNumCategories();
    case effGetProgramNameIndexed:
      // The argument order is crossed: the host sends the program's number in value and the
      // category in index.
      return getProgramNameIndexed(static_cast<int32_t>(value), index, static_cast<char*>(ptr)) ? 1 : 0;
    case effCopyProgram:
      return copyProgram(index) ? 1 : 0;
    case effConnectInput:
    case effConnectOutput:
      return 1;
    case effSetBlockSizeAndSampleRate:
      // Goes through the same virtual setters as the two separate requests, so an effect that
      // overrides those needs nothing more here.
      setBlockSize(static_cast<int32_t>(value));
      setSampleRate(opt);
      return 1;
    case effSetBypass:
      return setBypass(value != 0) ? 1 : 0;
    case effGetEffectName:
      return getEffectName(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetVendorString:
      return getVendorString(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetProductString:
      return getProductString(static_cast<char*>(ptr)) ? 1 : 0;
    case effGetVendorVersion:
      return getVendorVersion();
    case effCanDo:
      return ptr ? canDo(static_cast<char*>(ptr)) : 0;
    case effGetTailSize:
      return getGetTailSize();
    case effKeysRequired:
      return keysRequired() ? 1 : 0;
    case effGetVstVersion:
      return getVstVersion();
    default:
      // Codes from 25 up that have no case above answer 0 here; lower ones, up to effSetChunk at
      // 24, go to the base class.
      if (opcode >= effProcessEvents) return 0;
      return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
  }
}

VstTimeInfo* AudioEffectX::getTimeInfo(int32_t filter) {
  // The host returns the record's address as an integer. It is null without a host or when the
  // host answers 0, so check it before use, then check flags for the fields wanted.
  return reinterpret_cast<VstTimeInfo*>(callHost(audioMasterGetTime, 0, filter));
}
