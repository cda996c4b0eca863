// Reading time:Position events, and the song position each block starts at.
#include "Transport.h"

#include <cmath>

#include <lv2/atom/util.h>
#include <lv2/time/time.h>

namespace lv2front {

namespace {
// Turns the host's time:Position atoms into the VstTimeInfo handed to the effect for each block.
// Map looks up the ids that IsPosition and Read compare against, so it comes before any event.
// Read sets an anchor (quarter notes and frame) and restarts the count of elapsed frames, which
// Advance then raises after each processed stretch. Position and QuartersNow work out the current
// place from anchor, elapsed frames, tempo and speed.
constexpr double kSecondsPerMinute = 60.0;
constexpr double kQuarterUnit = 4.0;  // a quarter note is beat unit 4
constexpr int32_t kFlagsWithPosition = kVstPpqPosValid | kVstTempoValid | kVstBarsValid | kVstTimeSigValid;
}  // namespace

void Transport::Map(const LV2_URID_Map* map) {
  // The ids stay 0 without a map, so it is this flag that makes IsPosition refuse every atom.
  FMapped = map != nullptr;
  if (!map) return;
  const auto id = [map](const char* uri) { return map->map(map->handle, uri); };
  FUrids.object = id(LV2_ATOM__Object);
  FUrids.blank = id(LV2_ATOM__Blank);
  FUrids.atomInt = id(LV2_ATOM__Int);
  FUrids.atomLong = id(LV2_ATOM__Long);
  FUrids.atomFloat = id(LV2_ATOM__Float);
  FUrids.atomDouble = id(LV2_ATOM__Double);
  FUrids.position = id(LV2_TIME__Position);
  FUrids.bar = id(LV2_TIME__bar);
  FUrids.barBeat = id(LV2_TIME__barBeat);
  FUrids.beat = id(LV2_TIME__beat);
  FUrids.beatUnit = id(LV2_TIME__beatUnit);
  FUrids.beatsPerBar = id(LV2_TIME__beatsPerBar);
  FUrids.beatsPerMinute = id(LV2_TIME__beatsPerMinute);
  FUrids.speed = id(LV2_TIME__speed);
  FUrids.frame = id(LV2_TIME__frame);
}

bool Transport::IsPosition(const LV2_Atom& atom) const {
  // The size is checked before otype is read, as a shorter atom has no complete object body.
  return FMapped && (atom.type == FUrids.object || atom.type == FUrids.blank) &&
         atom.size >= sizeof(LV2_Atom_Object_Body) &&
         reinterpret_cast<const LV2_Atom_Object&>(atom).body.otype == FUrids.position;
}

bool Transport::Read(const LV2_Atom& atom) {
  if (!IsPosition(atom)) return false;
  const auto& object = reinterpret_cast<const LV2_Atom_Object&>(atom);

  const LV2_Atom *bar = nullptr, *barBeat = nullptr, *beat = nullptr, *beatUnit = nullptr, *beatsPerBar = nullptr,
                 *beatsPerMinute = nullptr, *speed = nullptr, *frame = nullptr;
  // Properties the event lacks leave their pointers null; the final 0 ends the list of keys.
  lv2_atom_object_get(&object, FUrids.bar, &bar, FUrids.barBeat, &barBeat, FUrids.beat, &beat, FUrids.beatUnit,
                      &beatUnit, FUrids.beatsPerBar, &beatsPerBar, FUrids.beatsPerMinute, &beatsPerMinute,
                      FUrids.speed, &speed, FUrids.frame, &frame, 0);
  // Hosts differ in the number types they send; any of the four is taken, anything else is
  // as if absent.
  const auto number = [this](const LV2_Atom* a, double& out) {
    if (!a) return false;
    if (a->type == FUrids.atomInt && a->size >= sizeof(int32_t)) out = reinterpret_cast<const LV2_Atom_Int*>(a)->body;
    else if (a->type == FUrids.atomLong && a->size >= sizeof(int64_t))
      out = static_cast<double>(reinterpret_cast<const LV2_Atom_Long*>(a)->body);
    else if (a->type == FUrids.atomFloat && a->size >= sizeof(float)) out = reinterpret_cast<const LV2_Atom_Float*>(a)->body;
    else if (a->type == FUrids.atomDouble && a->size >= sizeof(double)) out = reinterpret_cast<const LV2_Atom_Double*>(a)->body;
    else return false;
    return std::isfinite(out);
  };

  // A change of tempo or speed alone keeps the song where it has got to.
  const double quartersSoFar = QuartersNow();
  // Taken, like the quarters above, before tempo, unit, speed and FElapsed change below; otherwise
  // the frames already run would be counted at the new tempo.
  const int64_t frameSoFar = FAnchorFrame + FElapsed;
  double value = 0.0;
  // A missing or out-of-range value keeps the earlier one, here and in the next three lines.
  if (number(beatUnit, value) && value >= 1.0 && value <= 256.0) FBeatUnit = static_cast<int32_t>(std::lrint(value));
  if (number(beatsPerBar, value) && value > 0.0) FBeatsPerBar = value;
  if (number(beatsPerMinute, value) && value > 0.0) FBeatsPerMinute = value;
  if (number(speed, value)) FSpeed = value;
  FAnchorFrame = number(frame, value) ? static_cast<int64_t>(value) : frameSoFar;
  FElapsed = 0;

  double beats = 0.0, barNumber = 0.0;
  if (number(beat, beats)) {
    FHavePosition = true;
  } else if (number(bar, barNumber) && number(barBeat, value)) {
    // Bars count from 0: bar 2 with 4 beats per bar and barBeat 1.5 gives beat 9.5.
    beats = barNumber * FBeatsPerBar + value;
    FHavePosition = true;
  } else {
    // FHavePosition is left as it was, so a tempo that arrives before any position still gives the
    // effect no time.
    FAnchorQuarters = quartersSoFar;
    return true;
  }
  // In 6/8, beat 9 counts eighths and becomes 9 * 4 / 8 = 4.5 quarter notes.
  FAnchorQuarters = beats * kQuarterUnit / FBeatUnit;
  return true;
}

double Transport::QuartersNow() const {
  if (FSampleRate <= 0.0) return FAnchorQuarters;
  // As a VST 2 host reckons it: seconds since the anchor times quarter notes per minute.
  const double seconds = static_cast<double>(FElapsed) / FSampleRate;
  const double quartersPerMinute = FBeatsPerMinute * kQuarterUnit / FBeatUnit;
  // At 120 quarters per minute and 48000 Hz, 24000 frames add one quarter at speed 1 and none at
  // speed 0.
  return FAnchorQuarters + seconds * quartersPerMinute / kSecondsPerMinute * FSpeed;
}

// The result points into this object and is overwritten by the next call.
const VstTimeInfo* Transport::Position() {
  if (!FHavePosition || FBeatsPerMinute <= 0.0 || FSampleRate <= 0.0) return nullptr;
  const double quartersPerBar = kQuarterUnit * FBeatsPerBar / FBeatUnit;
  FInfo = VstTimeInfo{};
  FInfo.samplePos = static_cast<double>(FAnchorFrame + FElapsed);
  FInfo.sampleRate = FSampleRate;
  FInfo.ppqPos = QuartersNow();
  FInfo.tempo = FBeatsPerMinute * kQuarterUnit / FBeatUnit;
  // In 6/8 a bar is 3 quarters, so position 7.5 lies in the bar starting at 6.
  FInfo.barStartPos = std::floor(FInfo.ppqPos / quartersPerBar) * quartersPerBar;
  FInfo.timeSigNumerator = static_cast<int32_t>(std::lrint(FBeatsPerBar));
  FInfo.timeSigDenominator = FBeatUnit;
  FInfo.flags = kFlagsWithPosition | (FSpeed != 0.0 ? kVstTransportPlaying : 0);
  return &FInfo;
}

}  // namespace lv2front
