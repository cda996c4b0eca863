// The flanger's output against a stored fingerprint of every bit it gave when these cases were
// written: a change in any output sample or in the peak, on any of the settings, sample rates,
// block sizes and signals below, shows here. (The fingerprints are of the output itself; a
// change that is meant must renew them.)
#include <cmath>
#include <cstdint>
#include <cstring>

#include "ByteDigest.h"
#include "FlangerFixture.h"

namespace {

// Noise of its own, so the fingerprints do not hang on a library's distributions.
struct Lcg {
  // Kept unsigned because the step in Next overflows on nearly every call: unsigned arithmetic
  // wraps modulo 2^32 by definition, where a signed overflow would be undefined.
  uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    // Reading the 32 bits as signed and dividing by 2^31 spreads the values over -1 to 1. The
    // factor is a power of two, so the multiplication adds no rounding to that of the conversion.
    return static_cast<float>(static_cast<int32_t>(state)) * (1.0f / 2147483648.0f);
  }
};

enum class Signal { Noise, Sines, NoiseThenSilence, BadSamples };
enum class Call { Replacing, Accumulating, Alternating };

// The table in the test fills this by position, so the order of the fields here and in the rows
// must change together.
struct Case {
  const char* what;
  float minDelay, range, rate, stereo, wet, feedBack;
  float sampleRate;
  int32_t block;
  int32_t frames;
  Signal signal;
  Call call;
  bool rightOut, rightIn, sync;
  uint64_t expected;
};

class FlangerReferenceTest : public FlangerTest {
 protected:
  // Plays one case through the open effect and folds each block's output and peak, then the final
  // phase and both rings, into one digest. It expects a freshly opened effect, since a phase or
  // ring content left from earlier processing would enter the result.
  uint64_t Render(const Case& c) {
    host.secondOutputConnected = c.rightOut;
    host.secondInputConnected = c.rightIn;
    VstTimeInfo time{};
    time.tempo = 123.0;
    time.timeSigNumerator = 7;
    time.timeSigDenominator = 8;
    // Starts inside a cycle: 1234.56 quarter notes are 308 cycles of four and 2.56 over.
    time.ppqPos = 1234.56;
    host.timeInfo = c.sync ? &time : nullptr;
    Dispatch(effect, effSetSampleRate, 0, 0, nullptr, c.sampleRate);
    const float values[] = {c.minDelay, c.range, c.rate, c.stereo, c.wet, c.feedBack};
    // The array follows the parameter indices, 2 for the minimum delay up to 7 for the feedback.
    for (int32_t i = 0; i < 6; ++i) Set(2 + i, values[i]);
    Set(8, c.sync ? 1.0f : 0.0f);

    ByteDigest print;
    Lcg noise{12345};
    double sine = 0.0;
    StereoBlock block(static_cast<size_t>(c.block));
    // The last block is rendered whole, so the frame count is rounded up: 200000 frames in blocks
    // of 512 make 391 blocks, or 200192 frames.
    for (int32_t done = 0, n = 0; done < c.frames; done += c.block, ++n) {
      for (int32_t k = 0; k < c.block; ++k) {
        const int32_t t = done + k;
        float& l = block.inL[static_cast<size_t>(k)];
        float& r = block.inR[static_cast<size_t>(k)];
        switch (c.signal) {
          case Signal::Sines:
            sine += 0.0371;
            l = static_cast<float>(std::sin(sine)) * 0.9f;
            r = static_cast<float>(std::cos(sine * 1.01));
            break;
          case Signal::NoiseThenSilence:
            // Noise fills the first twentieth, 20000 of 400000 frames. The right channel is scaled
            // to about 1e-30, so its tail starts far closer to the bottom of the singles' range
            // than the left one's.
            l = t < c.frames / 20 ? noise.Next() : 0.0f;
            r = t < c.frames / 20 ? noise.Next() * 1e-30f : 0.0f;
            break;
          default:
            l = noise.Next();
            r = noise.Next();
        }
        // The left hits alternate, because 1777 is odd: frame 5 gets an infinity, frame 1782 a
        // NaN.
        if (c.signal == Signal::BadSamples && t % 1777 == 5) l = t % 2 ? INFINITY : NAN;
        if (c.signal == Signal::BadSamples && t % 2311 == 9) r = -INFINITY;
      }
      // Alternating accumulates on blocks 2, 5, 8 and so on, and replaces on the two between.
      const bool accumulate = c.call == Call::Accumulating || (c.call == Call::Alternating && n % 3 == 2);
      if (accumulate) {
        // Accumulating adds to what the buffer holds, so a known, nonzero and different start in
        // each channel brings that addition into the fingerprint.
        std::fill(block.outL.begin(), block.outL.end(), 0.25f);
        std::fill(block.outR.begin(), block.outR.end(), -0.5f);
        block.Accumulate(effect);
      } else {
        block.Replace(effect);
      }
      print.Add(block.outL.data(), block.outL.size() * sizeof(float));
      if (c.rightOut) print.Add(block.outR.data(), block.outR.size() * sizeof(float));
      const float peak = fx->FVuPeak;
      print.Add(&peak, sizeof peak);
      // Moves the song on by the block just played: 256 frames at tempo 123 and 44.1 kHz are about
      // 0.0119 quarter notes.
      if (c.sync) time.ppqPos += c.block * time.tempo / 60.0 / static_cast<double>(c.sampleRate);
    }
    // Phase and rings are included so that a change in state shows even where it has not yet
    // reached an output sample.
    const double phase = fx->Phase();
    print.Add(&phase, sizeof phase);
    print.Add(fx->RingL(), sizeof(float) * AFlanger::kRingLength);
    print.Add(fx->RingR(), sizeof(float) * AFlanger::kRingLength);
    return print.value;
  }
};

TEST_F(FlangerReferenceTest, OutputKeepsEveryBit) {
  // clang-format off
  const Case cases[] = {
    {"shortest delay, fast sweep", 0.0f, 0.0f, 1.0f, 1.0f, 0.7f, 0.0f, 44100.0f, 512, 200000, Signal::Noise, Call::Replacing, true, true, false, 0x1f833bb433b3ed13},
    {"delay below a frame, full feedback", 0.0f, 0.0f, 0.7f, 0.3f, 0.5f, 1.0f, 44100.0f, 1, 30000, Signal::Noise, Call::Replacing, true, true, false, 0x96d17f50a26679c3},
    {"widest sweep, negative feedback", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 96000.0f, 64, 200000, Signal::Sines, Call::Replacing, true, true, false, 0x247c3c262754d856},
    {"mid settings, odd block", 0.3f, 0.5f, 0.2f, 0.5f, 0.5f, 0.8f, 48000.0f, 100, 200000, Signal::Noise, Call::Alternating, true, true, false, 0x44d9d2ab6b8da269},
    {"slow sweep, 16 frames", 0.002f, 1.0f, 0.05f, 0.25f, 0.6f, 0.97f, 8000.0f, 16, 100000, Signal::Sines, Call::Replacing, true, true, false, 0x951124a9f65f00c9},
    {"long tail into silence", 0.01f, 0.02f, 0.9f, 0.1f, 0.3f, 0.98f, 192000.0f, 4096, 400000, Signal::NoiseThenSilence, Call::Replacing, true, true, false, 0x17d557286c5722d4},
    {"right output left out", 0.5f, 0.3f, 0.33f, 0.77f, 0.9f, 0.6f, 44100.0f, 77, 100000, Signal::Noise, Call::Accumulating, false, true, false, 0x5d30ce3412aa150f},
    {"mono input, bad samples", 0.1f, 0.8f, 0.6f, 0.0f, 0.8f, 0.9f, 44100.0f, 333, 100000, Signal::BadSamples, Call::Alternating, true, false, false, 0x56ca12b40d1f831e},
    {"synced to the song", 0.2f, 0.6f, 0.5f, 0.4f, 0.5f, 0.7f, 44100.0f, 256, 100000, Signal::Noise, Call::Replacing, true, true, true, 0xb9686cd6f429475a},
    {"blocks of 3", 0.05f, 0.4f, 0.8f, 0.9f, 0.5f, 0.3f, 22050.0f, 3, 30000, Signal::Sines, Call::Alternating, true, true, false, 0xf22c629ea8b2f9f0},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Each case starts from a new effect, so its fingerprint does not depend on the rows before
    // it.
    Reopen();
    const uint64_t print = Render(c);
    EXPECT_EQ(print, c.expected) << c.what << ": 0x" << std::hex << print;
  }
}

}  // namespace
