// The fuzzing host's answers.
#include "FuzzHost.h"

#include <cstring>
#include <limits>

namespace {
// Answers a plug-in's requests to its host from the round's random source, in a mood that lasts
// from one Shuffle or Calm to the next. The callback is a static function with no host argument,
// so it finds its host through this pointer, which the constructor sets and the destructor clears.
// Answer then goes by opcode: it counts edits, fills strings or builds a time record. Faults are
// only noted here, and the round asks for them afterwards.
FuzzHost* activeHost = nullptr;

double NastyDouble(FuzzRandom& rng) {
  using L = std::numeric_limits<double>;
  // The whole list is built before one entry is chosen, so NastyFloat draws from rng even when
  // another entry wins. The 9.007e15 entry rounds to 2^53, where adding 1 to a double is lost.
  return rng.Pick({L::quiet_NaN(), -L::quiet_NaN(), L::infinity(), -L::infinity(), L::max(), -L::max(),
                   L::denorm_min(), 0.0, -0.0, -1.0, 1e300, -1e300, 1e-300, 9.007199254740993e15,
                   4.5e15, 1e9, -1e9, static_cast<double>(NastyFloat(rng))});
}

int32_t NastyInt(FuzzRandom& rng) {
  return rng.Pick({0, -1, 1, -4, 3, 1000000, std::numeric_limits<int32_t>::max(),
                   std::numeric_limits<int32_t>::min(), static_cast<int32_t>(rng.Next())});
}
}  // namespace

FuzzHost::FuzzHost(FuzzRandom& rng) : rng_(rng) { activeHost = this; }
FuzzHost::~FuzzHost() {
  // A newer host may have taken over the callback, and an older one going away must not disconnect
  // it.
  if (activeHost == this) activeHost = nullptr;
}

void FuzzHost::Shuffle() {
  time_ = rng_.Pick({TimeAnswer::None, TimeAnswer::Sane, TimeAnswer::Garbage, TimeAnswer::Extreme});
  pinsRandom_ = rng_.Chance(30);
  oddAnswers_ = rng_.Chance(50);
}

void FuzzHost::Calm() {
  time_ = rng_.Chance(50) ? TimeAnswer::Sane : TimeAnswer::None;
  pinsRandom_ = false;
  oddAnswers_ = false;
}

void FuzzHost::NoteFault(const std::string& what) {
  if (fault_.empty()) fault_ = what;
}

intptr_t VSTCALLBACK FuzzHost::Callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                        void* ptr, float /*opt*/) {
  return activeHost ? activeHost->Answer(effect, opcode, index, value, ptr) : 0;
}

intptr_t FuzzHost::Answer(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr) {
  switch (opcode) {
    case audioMasterVersion:
      return 2400;
    case audioMasterAutomate:
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
      if (effect && (index < 0 || index >= effect->numParams))
        NoteFault("host request " + std::to_string(opcode) + " for parameter " + std::to_string(index));
      if (opcode == audioMasterBeginEdit) ++openEdits_[{effect, index}];
      // A pair not seen before starts at 0 in the map, so an end without a begin gives -1 and is
      // noted. The effect is part of the key, so one instance cannot end another's edit.
      if (opcode == audioMasterEndEdit && --openEdits_[{effect, index}] < 0)
        NoteFault("an end of an edit of parameter " + std::to_string(index) + " that never began");
      return oddAnswers_ ? static_cast<intptr_t>(rng_.Next()) : 0;
    case audioMasterPinConnected:
      return pinsRandom_ ? static_cast<intptr_t>(rng_.Uniform(2)) : 0;
    case audioMasterGetTime:
      return reinterpret_cast<intptr_t>(TimeInfo());
    case audioMasterGetVendorString:
    case audioMasterGetProductString:
      // A host fills at most the interface's limit, terminator included.
      if (ptr) {
        std::memset(ptr, 'h', kVstMaxVendorStrLen - 1);
        static_cast<char*>(ptr)[kVstMaxVendorStrLen - 1] = 0;
      }
      return 1;
    default:
      (void)value;
      return oddAnswers_ ? static_cast<intptr_t>(NastyInt(rng_)) : 0;
  }
}

int FuzzHost::OpenEdits() const {
  int open = 0;
  for (const auto& edit : openEdits_) open += edit.second;
  return open;
}

VstTimeInfo* FuzzHost::TimeInfo() {
  if (time_ == TimeAnswer::None) return nullptr;
  // Replacing the record frees the one given before, so a pointer the plug-in kept from an earlier
  // answer no longer points to a live record.
  timeInfo_ = std::make_unique<VstTimeInfo>();
  VstTimeInfo& t = *timeInfo_;
  switch (time_) {
    case TimeAnswer::Sane:
      t.sampleRate = SaneSampleRate(rng_);
      t.samplePos = static_cast<double>(rng_.Uniform(1ull << 32));
      t.ppqPos = rng_.Unit() * 100000.0;
      t.tempo = 40.0 + rng_.Unit() * 200.0;
      t.barStartPos = 0.0;
      t.timeSigNumerator = rng_.Pick({3, 4, 7});
      t.timeSigDenominator = rng_.Pick({4, 8});
      t.flags = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | kVstTimeSigValid | kVstBarsValid;
      break;
    case TimeAnswer::Garbage: {
      auto* bytes = reinterpret_cast<unsigned char*>(&t);
      // The flags are overwritten too, so which fields claim to be valid is as random as their
      // contents.
      for (size_t i = 0; i < sizeof t; ++i) bytes[i] = static_cast<unsigned char>(rng_.Next());
      break;
    }
    default:
      t.samplePos = NastyDouble(rng_);
      t.sampleRate = NastyDouble(rng_);
      t.nanoSeconds = NastyDouble(rng_);
      t.ppqPos = NastyDouble(rng_);
      t.tempo = NastyDouble(rng_);
      t.barStartPos = NastyDouble(rng_);
      t.cycleStartPos = NastyDouble(rng_);
      t.cycleEndPos = NastyDouble(rng_);
      t.timeSigNumerator = NastyInt(rng_);
      t.timeSigDenominator = NastyInt(rng_);
      t.smpteOffset = NastyInt(rng_);
      t.smpteFrameRate = NastyInt(rng_);
      t.samplesToNextClock = NastyInt(rng_);
      // Half the time the low 16 flag bits are all set, so a plug-in that reads only fields marked
      // valid still meets the extreme values.
      t.flags = rng_.Chance(50) ? 0xFFFF : static_cast<int32_t>(rng_.Next());
      break;
  }
  return timeInfo_.get();
}
