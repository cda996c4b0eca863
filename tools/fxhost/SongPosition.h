// The song position fxhost reports while rendering: the transport plays from the file's first
// sample at a fixed tempo and time signature, so tempo-synced effects follow the music.
#pragma once

#include <cstdint>

#include "CommandLine.h"
#include "VstInterface.h"

namespace fxhost {

class SongPosition {
 public:
  SongPosition(double sampleRate, double tempo, TimeSignature signature);

  // The record for a block that starts samplePos samples into the render.
  void Fill(VstTimeInfo& info, int64_t samplePos) const;

  static constexpr int32_t kFlags = kVstTransportPlaying | kVstNanosValid | kVstPpqPosValid | kVstTempoValid |
                                    kVstBarsValid | kVstTimeSigValid;

 private:
  double sampleRate_;
  double tempo_;
  TimeSignature signature_;
  double quartersPerBar_;
};

}  // namespace fxhost
