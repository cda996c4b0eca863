// The song position told to plug-ins: quarter notes and bar starts follow the samples.
#include <gtest/gtest.h>

#include "SongPosition.h"

namespace fxhost {
namespace {

TEST(SongPosition, QuarterNotesAndBarsFollowTheSamples) {
  struct Case {
    double rate, tempo;
    TimeSignature sig;
    int64_t samplePos;
    double ppq, barStart;
  };
  const Case cases[] = {
      {44100, 120, {4, 4}, 0, 0.0, 0.0},
      {44100, 120, {4, 4}, 44100, 2.0, 0.0},
      {44100, 120, {4, 4}, 44100 * 3, 6.0, 4.0},
      {48000, 90, {4, 4}, 48000, 1.5, 0.0},
      {48000, 60, {6, 8}, 48000 * 7, 7.0, 6.0},   // a 6/8 bar is three quarter notes
      {48000, 60, {3, 2}, 48000 * 13, 13.0, 12.0},  // a 3/2 bar is six
  };
  for (const Case& c : cases) {
    VstTimeInfo info{};
    SongPosition(c.rate, c.tempo, c.sig).Fill(info, c.samplePos);
    EXPECT_DOUBLE_EQ(info.ppqPos, c.ppq) << c.samplePos;
    EXPECT_DOUBLE_EQ(info.barStartPos, c.barStart) << c.samplePos;
    EXPECT_EQ(info.samplePos, static_cast<double>(c.samplePos));
    EXPECT_EQ(info.sampleRate, c.rate);
    EXPECT_EQ(info.tempo, c.tempo);
    EXPECT_EQ(info.timeSigNumerator, c.sig.numerator);
    EXPECT_EQ(info.timeSigDenominator, c.sig.denominator);
    const int32_t needed = kVstTransportPlaying | kVstPpqPosValid | kVstTempoValid | kVstTimeSigValid | kVstBarsValid;
    EXPECT_EQ(info.flags & needed, needed);
    // The transport starts with the render and runs on without jumps.
    EXPECT_EQ((info.flags & kVstTransportChanged) != 0, c.samplePos == 0);
  }
}

}  // namespace
}  // namespace fxhost
