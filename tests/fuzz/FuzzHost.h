// The host the fuzzer plays: a callback whose answers come from the round's random source (time
// information null, garbage, extreme or sane; pins connected or not; odd numbers for every
// query), and which notes requests no host should receive.
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <memory>
#include <string>

#include "FuzzRandom.h"
#include "VstInterface.h"

enum class TimeAnswer { None, Sane, Garbage, Extreme };

class FuzzHost {
 public:
  explicit FuzzHost(FuzzRandom& rng);  // becomes the host that the callback answers for
  ~FuzzHost();
  FuzzHost(const FuzzHost&) = delete;
  FuzzHost& operator=(const FuzzHost&) = delete;

  static intptr_t VSTCALLBACK Callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                                       void* ptr, float opt);

  // How the next requests are answered; Calm() gives what a well-behaved host answers.
  void Shuffle();
  void Calm();

  // The first request no host should have received, empty while there was none.
  const std::string& Fault() const { return fault_; }
  // Edits begun and not yet ended, over all parameters of all instances.
  int OpenEdits() const;

 private:
  intptr_t Answer(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr);
  VstTimeInfo* TimeInfo();
  void NoteFault(const std::string& what);

  FuzzRandom& rng_;
  TimeAnswer time_ = TimeAnswer::None;
  bool pinsRandom_ = false;
  bool oddAnswers_ = false;
  // Fresh for every answer, of exactly the record's size, so a read past it is caught.
  std::unique_ptr<VstTimeInfo> timeInfo_;
  std::string fault_;
  std::map<std::pair<AEffect*, int32_t>, int> openEdits_;
};
