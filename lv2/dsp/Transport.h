// The host's transport as its time:Position events tell it, kept between runs: where the song
// stood at the last event, its tempo, speed and time signature, and how many frames have run
// since. Each block is given the song position at its first frame, as a VST 2 host reports it
// (quarter notes, quarter notes per minute), so the tempo sync follows the same arithmetic.
#pragma once

#include <cstdint>

#include <lv2/atom/atom.h>
#include <lv2/urid/urid.h>

#include "VstInterface.h"

namespace lv2front {

class Transport {
 public:
  // Without a map no event can be read, and the effect runs free.
  void Map(const LV2_URID_Map* map);
  void SetSampleRate(double rate) { FSampleRate = rate; }

  // Whether an event is a time:Position object; only those are read.
  bool IsPosition(const LV2_Atom& atom) const;
  // Takes in a time:Position event; false for any other.
  bool Read(const LV2_Atom& atom);
  // The frames just run move the song on at the host's speed.
  void Advance(uint32_t frames) { FElapsed += frames; }
  // The song position now, or null until the host has given a usable tempo and position.
  const VstTimeInfo* Position();

 private:
  struct Urids {
    LV2_URID object = 0, blank = 0, atomInt = 0, atomLong = 0, atomFloat = 0, atomDouble = 0;
    LV2_URID position = 0, bar = 0, barBeat = 0, beat = 0, beatUnit = 0, beatsPerBar = 0, beatsPerMinute = 0,
             speed = 0, frame = 0;
  };
  double QuartersNow() const;

  Urids FUrids;
  bool FMapped = false;
  double FSampleRate = 0.0;
  // What the last events said; beats count the time signature's beat unit.
  bool FHavePosition = false;
  double FAnchorQuarters = 0.0;
  int64_t FAnchorFrame = 0;
  int64_t FElapsed = 0;  // frames run since the anchor
  double FBeatsPerMinute = 0.0;
  double FSpeed = 1.0;
  double FBeatsPerBar = 4.0;
  int32_t FBeatUnit = 4;
  VstTimeInfo FInfo{};
};

}  // namespace lv2front
