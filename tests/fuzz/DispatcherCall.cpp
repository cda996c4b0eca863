// The arguments of each opcode and the checks of what the plug-in wrote.
#include "DispatcherCall.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "Guarded.h"

namespace {

using Bytes = Guarded<unsigned char>;
// Not zero, so a terminator found in the buffer after the call must have come from the plug-in.
constexpr unsigned char kUnwritten = 'x';
// For requests whose buffer is a structure we do not declare: more than any of them needs.
constexpr size_t kStructureBytes = 512;
// What hosts commonly give for error texts, which have no limit of their own.
constexpr size_t kErrorTextBytes = 256;
// A chunk larger than this is no chunk any of our effects could mean.
constexpr intptr_t kLargestChunk = intptr_t{1} << 24;

// The buffer a string request writes: limit bytes, terminator included.
size_t StringLimit(int32_t opcode) {
  // Zero means that the opcode is no string request. Dispatch uses the limit twice: to size the
  // buffer before the call and to decide afterwards whether to look for a terminator.
  switch (opcode) {
    case effGetProgramName:
    case effGetProgramNameIndexed:
      return kVstMaxProgNameLen;
    case effGetParamLabel:
    case effGetParamDisplay:
    case effGetParamName:
      return kVstMaxParamStrLen;
    case effGetEffectName:
      return kVstMaxEffectNameLen;
    case effGetVendorString:
      return kVstMaxVendorStrLen;
    case effGetProductString:
    case effShellGetNextPlugin:
      return kVstMaxProductStrLen;
    case effGetErrorText:
      return kErrorTextBytes;
    default:
      return 0;
  }
}

bool TakesStructure(int32_t opcode) {
  switch (opcode) {
    case effProcessEvents:
    case effGetInputProperties:
    case effGetOutputProperties:
    case effGetParameterProperties:
    case effGetMidiProgramName:
    case effGetCurrentMidiProgram:
    case effGetMidiProgramCategory:
    case effGetMidiKeyName:
    case effBeginLoadBank:
    case effBeginLoadProgram:
    case effEditDraw:
      return true;
    default:
      return false;
  }
}

// Text a host hands over, terminated: names of every length around the limits, requests the
// plug-in may or may not know, numbers of every kind, and any bytes at all.
std::unique_ptr<Guarded<char>> Text(FuzzRandom& rng) {
  static const char* const known[] = {"bypass", "receiveVstTimeInfo", "receiveVstEvents", "sendVstMidiEvent",
                                      "plugAsChannelInsert", "1in1out", "2in2out", "0.5", "nan", "-inf",
                                      "1e309", "-0", "", " ", "Default", "\xff\xfe"};
  std::string text;
  if (rng.Chance(40)) {
    text = rng.Pick(known);
  } else {
    // Most lengths sit just below, at and just above 8, 24, 32 and 64, where a copy that forgets
    // the terminator goes wrong.
    const size_t length = rng.Pick<size_t>({1, 7, 8, 9, 22, 23, 24, 25, 31, 32, 33, 63, 64, 65, 300, 4000});
    // The 1 added keeps zero bytes out, as one would end the text early.
    for (size_t i = 0; i < length; ++i) text += static_cast<char>(1 + rng.Uniform(255));
  }
  // Exactly the text and its terminator, with no slack, so that a write just past the end already
  // leaves the buffer.
  auto buffer = std::make_unique<Guarded<char>>(text.size() + 1);
  std::memcpy(buffer->data(), text.c_str(), text.size() + 1);
  return buffer;
}

std::string Format(const char* pattern, int32_t opcode, int32_t index, intptr_t value, float opt) {
  char line[160];
  // The casts make the arguments match %lld and %g in a variadic call, whatever the width of
  // intptr_t. A line too long for the array is cut and still terminated.
  std::snprintf(line, sizeof line, pattern, opcode, index, static_cast<long long>(value), static_cast<double>(opt));
  return line;
}

}  // namespace

int32_t RandomOpcode(FuzzRandom& rng) {
  // Numbers above and below the range drawn further down, to see that unknown requests are
  // survived.
  if (rng.Chance(8)) return rng.Pick({80, 81, 90, 100, 127, 128, 255, 1000, -1, -2, 0x7FFFFFFF, INT32_MIN});
  for (;;) {
    const auto opcode = static_cast<int32_t>(rng.Uniform(80));
    // effClose deletes the effect, which would leave the caller with a dead pointer. It and
    // effEditOpen are therefore drawn again.
    if (opcode != effClose && opcode != effEditOpen) return opcode;
  }
}

// Makes one request with random arguments and returns what the plug-in did wrong, or an empty
// string. The order of the draws is part of a seed's meaning: adding or moving one changes every
// later call of that seed.
std::string Dispatch(AEffect* effect, int32_t opcode, FuzzRandom& rng, std::string* description) {
  int32_t index = Index(rng, effect->numParams);
  intptr_t value = DispatcherValue(rng);
  float opt = rng.Chance(50) ? 0.0f : NastyFloat(rng);
  void* ptr = nullptr;

  // These own all the memory handed over, and it lives until the function returns, so the checks
  // after the call can still read it.
  std::unique_ptr<Bytes> buffer;             // what the plug-in may write
  std::unique_ptr<Guarded<char>> text;       // what it reads
  std::unique_ptr<Guarded<void*>> slot;      // a pointer it answers through
  std::unique_ptr<Bytes> second;             // what value points to, for the speaker requests
  std::unique_ptr<Guarded<void*>> secondSlot;
  const size_t limit = StringLimit(opcode);

  if (limit > 0) {
    buffer = std::make_unique<Bytes>(limit, kUnwritten);
    ptr = buffer->data();
    if (opcode == effGetProgramNameIndexed) value = Index(rng, effect->numPrograms);
  } else if (TakesStructure(opcode)) {
    // Otherwise ptr stays null, which the plug-in must also bear.
    if (rng.Chance(80)) {
      buffer = std::make_unique<Bytes>(kStructureBytes, 0);
      ptr = buffer->data();
    }
  } else {
    switch (opcode) {
      case effSetProgram:
        value = rng.Chance(70) ? Index(rng, effect->numPrograms) : value;
        break;
      case effSetProgramName:
      case effCanDo:
      case effString2Parameter:
        text = Text(rng);
        ptr = text->data();
        break;
      case effSetSampleRate:
        opt = SampleRate(rng);
        break;
      case effSetBlockSizeAndSampleRate:
        value = rng.Chance(50) ? BlockFrames(rng) : value;
        opt = SampleRate(rng);
        break;
      case effSetBlockSize:
        value = rng.Chance(50) ? BlockFrames(rng) : value;
        break;
      case effMainsChanged:
        value = rng.Chance(80) ? static_cast<intptr_t>(rng.Uniform(2)) : value;
        break;
      case effEditGetRect:
      case effGetChunk:
        slot = std::make_unique<Guarded<void*>>(1);
        ptr = slot->data();
        // For a chunk, index 0 asks for the whole bank and 1 for a single program; the third
        // choice keeps the arbitrary index drawn above.
        index = rng.Pick({0, 1, index});
        break;
      case effSetChunk: {
        const size_t size = rng.Pick<size_t>({0, 1, 4, 16, 100, 4096});
        buffer = std::make_unique<Bytes>(size, 0);
        for (size_t i = 0; i < size; ++i) buffer->data()[i] = static_cast<unsigned char>(rng.Next());
        // A chunk with bytes always comes with its buffer. An empty one comes either with a
        // pointer to no bytes or with null, and size 0 in both cases.
        ptr = size || rng.Chance(50) ? buffer->data() : nullptr;
        value = static_cast<intptr_t>(size);
        index = rng.Pick({0, 1});
        break;
      }
      case effSetSpeakerArrangement:
        second = std::make_unique<Bytes>(kStructureBytes, 0);
        buffer = std::make_unique<Bytes>(kStructureBytes, 0);
        // This request passes two structures, and the first travels as an address inside value.
        value = reinterpret_cast<intptr_t>(second->data());
        ptr = buffer->data();
        break;
      case effGetSpeakerArrangement:
        secondSlot = std::make_unique<Guarded<void*>>(1);
        slot = std::make_unique<Guarded<void*>>(1);
        value = reinterpret_cast<intptr_t>(secondSlot->data());
        ptr = slot->data();
        break;
      default:
        // For the remaining opcodes ptr is either null or a buffer with plenty of room, so one
        // that does write is still checked by the guards.
        if (rng.Chance(50)) {
          buffer = std::make_unique<Bytes>(kStructureBytes, 0);
          ptr = buffer->data();
        }
        break;
    }
  }

  *description = Format("dispatcher(opcode %d, index %d, value %lld, opt %.9g)", opcode, index, value, opt);
  const intptr_t answer = effect->dispatcher(effect, opcode, index, value, ptr, opt);

  // The guards come first, before anything the plug-in wrote is interpreted.
  for (const auto* guarded : {buffer.get(), second.get()})
    if (guarded && !guarded->Intact()) return "wrote outside the host's buffer";
  for (const auto* guarded : {slot.get(), secondSlot.get()})
    if (guarded && !guarded->Intact()) return "wrote outside the host's pointer";
  if (text && !text->Intact()) return "wrote outside the host's text";
  if (limit > 0) {
    const unsigned char* bytes = buffer->bytes();
    bool written = false, terminated = false;
    // With a limit of 24, "Lead" and its zero set both flags and pass; 24 letters without a zero
    // set only written and fail; an untouched buffer sets neither and passes, as a request may go
    // unanswered.
    for (size_t i = 0; i < limit; ++i) {
      written |= bytes[i] != kUnwritten;
      terminated |= bytes[i] == 0;
    }
    if (written && !terminated) return "left the host's string without a terminator";
  }
  // A rectangle is judged only when the plug-in gave a pointer and a nonzero answer. Left 0 and
  // right 0 would count as empty.
  if (opcode == effEditGetRect && slot->data()[0]) {
    const ERect& rect = *static_cast<const ERect*>(slot->data()[0]);
    if (answer && (rect.right <= rect.left || rect.bottom <= rect.top)) return "answered an empty editor rectangle";
  }
  if (opcode == effGetChunk && answer != 0) {
    // The size is checked before the loop relies on it: accepted answers run from 1 to 16777216.
    if (answer < 0 || answer > kLargestChunk) return "answered a chunk of " + std::to_string(answer) + " bytes";
    const auto* chunk = static_cast<const unsigned char*>(slot->data()[0]);
    if (!chunk) return "answered a chunk size without data";
    // Unsigned, so that the sum may wrap around without undefined behaviour.
    unsigned sum = 0;
    for (intptr_t i = 0; i < answer; ++i) sum += chunk[i];  // every byte must be readable
    (void)sum;
  }
  return {};
}
