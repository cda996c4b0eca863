// Song position arithmetic: quarter notes from samples, and the start of the current bar.
#include "SongPosition.h"

#include <cmath>

namespace fxhost {

SongPosition::SongPosition(double sampleRate, double tempo, TimeSignature signature)
    : sampleRate_(sampleRate),
      tempo_(tempo),
      signature_(signature),
      quartersPerBar_(4.0 * signature.numerator / signature.denominator) {}

void SongPosition::Fill(VstTimeInfo& info, int64_t samplePos) const {
  const double seconds = static_cast<double>(samplePos) / sampleRate_;
  const double ppq = seconds * tempo_ / 60.0;
  info = VstTimeInfo{};
  info.samplePos = static_cast<double>(samplePos);
  info.sampleRate = sampleRate_;
  // An offline render has no wall clock of its own; the render time keeps results repeatable.
  info.nanoSeconds = seconds * 1e9;
  info.ppqPos = ppq;
  info.tempo = tempo_;
  info.barStartPos = std::floor(ppq / quartersPerBar_) * quartersPerBar_;
  info.timeSigNumerator = signature_.numerator;
  info.timeSigDenominator = signature_.denominator;
  info.flags = kFlags | (samplePos == 0 ? kVstTransportChanged : 0);
}

}  // namespace fxhost
