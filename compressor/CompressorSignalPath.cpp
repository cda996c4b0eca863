// The compressor's processing: detector, gain computer and smoothing run chunk by chunk over the
// block, the audio path is delayed by 60 samples (also while bypassed), and the meters are held,
// decayed and published every 1025 samples (once per block while bypassed).
#include <cfloat>
#include <cmath>
#include <type_traits>

#include "ChannelRules.h"
#include "FloatMode.h"
#include "GainComputer.h"
#include "GainSmoother.h"
#include "GainSteps.h"
#include "HeldPeak.h"
#include "TargetGain.h"
#include "VectorKernel.h"
#include "uCompres.h"

namespace {

using compressor::kCentreDelay;
using compressor::kRingMask;

constexpr int32_t kChunkFrames = 64;
constexpr int32_t kShortCall = 3;          // calls of fewer frames run sample by sample
constexpr int32_t kMeterPeriod = 1025;     // samples between meter updates
constexpr float kMeterPeakCap = 2.0f;      // held peaks never exceed this at an update
constexpr float kMeterDecay = 0.92f;       // per meter update
constexpr float kBypassMeterDecay = 0.6f;  // per bypassed block

inline int32_t Smallest(int32_t a, int32_t b) { return a < b ? a : b; }

// Which copy of the signal path runs (see Process), chosen once while the library loads.
enum class Copy { kBaseline, kAvx, kAvx2 };
const Copy kCopy = ChooseKernel(Copy::kBaseline, Copy::kAvx, Copy::kAvx2);

// Output::Store for four samples at once.
template <class Output>
inline void Store4(float* out, compressor::Floats4 v) {
  if constexpr (std::is_same_v<Output, AccumulateOutput>) {
    compressor::Floats4 sum;
    __builtin_memcpy(&sum, out, sizeof sum);
    v = sum + v;
  }
  __builtin_memcpy(out, &v, sizeof v);
}

// The output of n frames: the delayed input times the gains, as the smoothing law stored them,
// and the make-up gain. Returns the held peak of the output; the order in which the peak meets
// the samples does not change it.
template <class Output, class Smoother>
__attribute__((always_inline)) inline float EmitChunk(const float* oldL, const float* oldR,
                                                      const typename Smoother::Stored* gain, float makeUp, float* outL,
                                                      float* outR, int32_t n, float peak) {
  using compressor::Floats4;
  int32_t k = 0;
  if (n >= 4) {
    Floats4 held = Floats4{} + peak;
    for (; k + 4 <= n; k += 4) {
      Floats4 l, r;
      const Floats4 g = Smoother::Singles4(gain + k);
      __builtin_memcpy(&l, oldL + k, sizeof l);
      __builtin_memcpy(&r, oldR + k, sizeof r);
      const Floats4 factor = g * makeUp;
      l *= factor;
      r *= factor;
      Store4<Output>(outL + k, l);
      Store4<Output>(outR + k, r);
      held = compressor::HeldPeak4(compressor::HeldPeak4(held, l), r);
    }
    for (int32_t j = 0; j < 4; ++j) peak = held[j] > peak ? held[j] : peak;
  }
  for (; k < n; ++k) {
    const float factor = Smoother::Single(gain[k]) * makeUp;
    const float left = oldL[k] * factor;
    const float right = oldR[k] * factor;
    Output::Store(outL[k], left);
    Output::Store(outR[k], right);
    peak = compressor::HeldPeakOf(compressor::HeldPeakOf(peak, left), right);
  }
  return peak;
}

}  // namespace

// A run of frames that ends at a meter update and where a ring, read at any of its lags, wraps
// around: within a chunk every ring is a plain array. The positions are those of its first
// frame.
struct ACompressor::Chunk {
  int32_t start;      // frames into the call
  int32_t n;
  uint32_t w;         // the detector's position
  uint32_t delayPos;  // the delay lines' position
  bool meterUpdate;   // whether the meters are updated after it
  float level[kChunkFrames];
  float target[kChunkFrames];
};

template <class Output>
void ACompressor::Run(float** inputs, float** outputs, int32_t sampleFrames) {
  ScopedFloatMode floatMode(Rounding::ToNearest);

  const StereoPorts io = RouteChannels(*this, inputs, outputs, sampleFrames, RightOutput::AlwaysWritten);
  if (FBypass) {
    Bypass<Output>(io.inL, io.inR, io.outL, io.outR, sampleFrames);
    return;
  }
  if (sampleFrames <= 0) return;
  // The law is read once: the values the call forms later (CallValuesFor) are for this law.
  if (FLinear) Process<Output, compressor::LinearSteps>(io, sampleFrames);
  else Process<Output, compressor::ExponentialApproach>(io, sampleFrames);
}

// The values the call forms from its parameters and the sample rate, for the law Smoother runs;
// formed again only when one of them changed. Taken where the call first needs them, so that
// the comparison does not delay the detector.
template <class Smoother>
__attribute__((always_inline)) inline const compressor::CallValues& ACompressor::CallValuesFor() {
  constexpr uint32_t kLinear = std::is_same_v<Smoother, compressor::LinearSteps> ? 1u : 0u;
  return FCallValues.For({FGainDB, FAttackMs, FReleaseMs, sampleRate, kLinear}, compressor::FormCallValues);
}

// The signal path in three copies: the baseline, and ones for processors with AVX and with
// AVX2, whose wider registers and three-operand instructions take fewer instructions for the
// same operations in the same order, so that all three give the same bits. Each path of each
// copy (kShort or not) is a function of its own: a short call's path, compiled together with
// the chunked one, would share its registers and spill.
template <class Output, class Smoother>
__attribute__((always_inline)) inline void ACompressor::Process(const StereoPorts& io, int32_t sampleFrames) {
  const bool isShort = sampleFrames < kShortCall;
  if (kCopy == Copy::kAvx2) {
    if (isShort) PathAvx2<Output, Smoother, true>(io, sampleFrames);
    else PathAvx2<Output, Smoother, false>(io, sampleFrames);
  } else if (kCopy == Copy::kAvx) {
    if (isShort) PathAvx<Output, Smoother, true>(io, sampleFrames);
    else PathAvx<Output, Smoother, false>(io, sampleFrames);
  } else {
    if (isShort) PathBaseline<Output, Smoother, true>(io, sampleFrames);
    else PathBaseline<Output, Smoother, false>(io, sampleFrames);
  }
}

// One path of one copy; Vector is the copy's widest float vector.
template <class Output, class Smoother, bool kShort, class Vector>
__attribute__((always_inline)) inline void ACompressor::Path(const StereoPorts& io, int32_t sampleFrames) {
  if constexpr (kShort) CompressShort<Output, Smoother>(io, sampleFrames);
  else Compress<Output, Smoother, Vector>(io, sampleFrames);
}

template <class Output, class Smoother, bool kShort>
void ACompressor::PathBaseline(const StereoPorts& io, int32_t sampleFrames) {
  Path<Output, Smoother, kShort, compressor::Floats4>(io, sampleFrames);
}

template <class Output, class Smoother, bool kShort>
FX_AVX_COPY void ACompressor::PathAvx(const StereoPorts& io, int32_t sampleFrames) {
  Path<Output, Smoother, kShort, compressor::Floats8>(io, sampleFrames);
}

template <class Output, class Smoother, bool kShort>
FX_AVX2_COPY void ACompressor::PathAvx2(const StereoPorts& io, int32_t sampleFrames) {
  Path<Output, Smoother, kShort, compressor::Floats8>(io, sampleFrames);
}

// The same processing as Compress, one sample at a time from detector to output: for a call of
// a few frames, the runs, chunks and vector loops would cost more than the samples.
template <class Output, class Smoother>
__attribute__((always_inline)) inline void ACompressor::CompressShort(const StereoPorts& io, int32_t sampleFrames) {
  const compressor::CallValues& values = CallValuesFor<Smoother>();
  const float thresholdDB = FThresholdDB;
  const float perDB = compressor::OctavesPerDBOfOvershoot(FRatioFactor);
  const float makeUp = values.makeUp;
  Smoother smoother(FSmoothGain, values.law);
  float inPeak = FInPeak;
  float outPeak = FOutPeak;
  float* delayL = FDelayL.get();
  float* delayR = FDelayR.get();
  for (int32_t k = 0; k < sampleFrames; ++k) {
    const float inL = io.inL[k];
    const float inR = io.inR[k];
    const float level = compressor::MeasureSample(FDetector, FWritePos, compressor::ChannelSum(inL, inR));
    // In a vector's lane, which computes the same bits as a float without the branches.
    const float target = compressor::TargetGain(compressor::Floats4{level, level, level, level}, thresholdDB, perDB)[0];
    typename Smoother::Stored stored;
    smoother.Step(&target, &stored, 0);
    const float gain = Smoother::Single(stored);
    const uint32_t pos = FDelayPos;
    delayL[pos & kRingMask] = inL;
    delayR[pos & kRingMask] = inR;
    const float factor = gain * makeUp;
    const float left = delayL[(pos - kCentreDelay) & kRingMask] * factor;
    const float right = delayR[(pos - kCentreDelay) & kRingMask] * factor;
    Output::Store(io.outL[k], left);
    Output::Store(io.outR[k], right);
    inPeak = compressor::HeldPeakOf(inPeak, level);
    outPeak = compressor::HeldPeakOf(compressor::HeldPeakOf(outPeak, left), right);
    FDelayPos = pos + 1;
    FWritePos += 1;
    if ((FWritePos & kRingMask) == 0) FDetector.Resync(FWritePos);
    if (++FPostCount >= kMeterPeriod) {
      FPostCount = 0;
      PublishMeters(smoother.Gain(), inPeak, outPeak);
    }
  }
  FSmoothGain = smoother.Gain();
  FInPeak = inPeak;
  FOutPeak = outPeak;
}

// The detector runs one chunk ahead of the smoothing, so that the two serial chains, which do
// not depend on each other, share one loop and overlap: a chunk's levels and target gains are
// ready when the smoothing reaches it. Vector is the widest float vector of the copy.
template <class Output, class Smoother, class Vector>
__attribute__((always_inline)) inline void ACompressor::Compress(const StereoPorts& io, int32_t sampleFrames) {
  // The AVX copies, whose widest vectors have eight lanes, compare 64-bit integers in one instruction.
  constexpr bool kCompareBits = compressor::Lanes<Vector>::kCount == 8;
  Chunk chunks[2];
  Chunk* current = &chunks[0];
  Chunk* next = &chunks[1];
  // The first chunk's detector steps are the head of the call's one long chain: they start
  // before anything they do not need.
  PlanChunk(*current, 0, sampleFrames);
  compressor::DetectorRun first = BeginDetector(*current, io);
  first.StepAll();
  const float thresholdDB = FThresholdDB;
  const float perDB = compressor::OctavesPerDBOfOvershoot(FRatioFactor);
  FinishDetector<Vector>(first, *current, thresholdDB, perDB);
  const compressor::CallValues& values = CallValuesFor<Smoother>();
  Smoother smoother(FSmoothGain, values.law);
  float inPeak = FInPeak;
  float outPeak = FOutPeak;
  for (;;) {
    const bool more = current->start + current->n < sampleFrames;
    typename Smoother::Stored gain[kChunkFrames];
    int32_t k = 0;
    if (more) {
      PlanChunk(*next, current->start + current->n, sampleFrames);
      compressor::DetectorRun run = BeginDetector(*next, io);
      const int32_t both = Smallest(current->n, next->n);
      for (; k < both; ++k) {
        run.Step(k);
        smoother.template Step<kCompareBits>(current->target, gain, k);
      }
      for (int32_t j = k; j < next->n; ++j) run.Step(j);
      FinishDetector<Vector>(run, *next, thresholdDB, perDB);
    }
    for (; k < current->n; ++k) smoother.template Step<kCompareBits>(current->target, gain, k);

    const int32_t n = current->n;
    const float* inL = io.inL + current->start;
    const float* inR = io.inR + current->start;
    float* outL = io.outL + current->start;
    float* outR = io.outR + current->start;
    const DelayedFrames old = DelayRun(current->delayPos, inL, inR, n);
    // The chunk's input is in the delay lines already, so outputs may be the input buffers.
    outPeak = EmitChunk<Output, Smoother>(old.left, old.right, gain, values.makeUp, outL, outR, n, outPeak);
    inPeak = compressor::HeldPeak(inPeak, current->level, n);
    if (current->meterUpdate) PublishMeters(smoother.Gain(), inPeak, outPeak);
    if (!more) break;
    Chunk* const done = current;
    current = next;
    next = done;
  }
  FSmoothGain = smoother.Gain();
  FInPeak = inPeak;
  FOutPeak = outPeak;
}

// A meter update: the gain is latched, the held peaks are capped and decayed, and the editor is
// asked to show them.
void ACompressor::PublishMeters(double gain, float& inPeak, float& outPeak) {
  FMeterGain = static_cast<float>(gain);
  inPeak = (inPeak < kMeterPeakCap ? inPeak : kMeterPeakCap) * kMeterDecay;
  outPeak = (outPeak < kMeterPeakCap ? outPeak : kMeterPeakCap) * kMeterDecay;
  FInPeak = inPeak;
  FOutPeak = outPeak;
  // The values are in place before the editor is asked to show them.
  PostUpdate();
}

// The chunk helpers below are inlined into Compress: a call to one would spill and reload the
// values the chunk loop keeps in registers, on a short call's serial path.

// The chunk that starts `start` frames into the call; the positions and the meter count move
// on past it.
__attribute__((always_inline)) inline void ACompressor::PlanChunk(Chunk& chunk, int32_t start, int32_t sampleFrames) {
  int32_t n = Smallest(sampleFrames - start, kChunkFrames);
  n = Smallest(n, kMeterPeriod - FPostCount);
  n = compressor::ContiguousFrames(FWritePos, n);
  n = DelayRunLength(FDelayPos, n);
  chunk.start = start;
  chunk.n = n;
  chunk.w = FWritePos;
  chunk.delayPos = FDelayPos;
  FDelayPos += static_cast<uint32_t>(n);
  FPostCount += n;
  chunk.meterUpdate = FPostCount >= kMeterPeriod;
  if (chunk.meterUpdate) FPostCount = 0;
}

__attribute__((always_inline)) inline compressor::DetectorRun ACompressor::BeginDetector(const Chunk& chunk,
                                                                                    const StereoPorts& io) {
  return compressor::DetectorRun(FDetector, chunk.w, io.inL + chunk.start, io.inR + chunk.start, chunk.n);
}

// The chunk's levels and target gains, once its detector steps are done.
template <class Vector>
__attribute__((always_inline)) inline void ACompressor::FinishDetector(compressor::DetectorRun& run, Chunk& chunk,
                                                                       float thresholdDB, float perDB) {
  run.Finish(chunk.level);
  // Six or seven levels left over from whole vectors of eight take one more vector, whose lanes
  // past the chunk's end take a level of 0 and whose gains go unused: taken one level at a
  // time, each costs as many instructions as a whole vector. Fewer left over cost less so.
  constexpr int32_t kLanes = compressor::Lanes<Vector>::kCount;
  static_assert(kChunkFrames % kLanes == 0, "a chunk's arrays hold whole vectors");
  const int32_t lanes = chunk.n % kLanes >= 6 ? (chunk.n + kLanes - 1) / kLanes * kLanes : chunk.n;
  for (int32_t j = chunk.n; j < lanes; ++j) chunk.level[j] = 0.0f;
  compressor::TargetGainsOf<Vector>(chunk.level, lanes, thresholdDB, perDB, chunk.target);
  FWritePos = chunk.w + static_cast<uint32_t>(chunk.n);
  if ((FWritePos & kRingMask) == 0) FDetector.Resync(FWritePos);
}

__attribute__((always_inline)) inline int32_t ACompressor::DelayRunLength(uint32_t pos, int32_t n) const {
  const auto toEnd = static_cast<int32_t>(compressor::kRingLength - (pos & kRingMask));
  const auto readToEnd = static_cast<int32_t>(compressor::kRingLength - ((pos - kCentreDelay) & kRingMask));
  return Smallest(Smallest(n, toEnd), readToEnd);
}

__attribute__((always_inline)) inline ACompressor::DelayedFrames ACompressor::DelayRun(uint32_t pos, const float* inL,
                                                                                       const float* inR, int32_t n) {
  // The delay lines are the effect's own, so the host's buffers never overlap them; four frames
  // at a time, as a chunk's frames come in fours but for its end.
  float* newL = FDelayL.get() + (pos & kRingMask);
  float* newR = FDelayR.get() + (pos & kRingMask);
  int32_t k = 0;
  for (; k + 4 <= n; k += 4) {
    compressor::Floats4 l, r;
    __builtin_memcpy(&l, inL + k, sizeof l);
    __builtin_memcpy(&r, inR + k, sizeof r);
    __builtin_memcpy(newL + k, &l, sizeof l);
    __builtin_memcpy(newR + k, &r, sizeof r);
  }
  for (; k < n; ++k) {
    newL[k] = inL[k];
    newR[k] = inR[k];
  }
  return {FDelayL.get() + ((pos - kCentreDelay) & kRingMask), FDelayR.get() + ((pos - kCentreDelay) & kRingMask)};
}

// The input passes unchanged but for the delay the effect declares, so that a host's delay
// compensation holds whether bypassed or not; the detector and the gain stand still.
template <class Output>
void ACompressor::Bypass(const float* inL, const float* inR, float* outL, float* outR, int32_t sampleFrames) {
  for (int32_t done = 0; done < sampleFrames;) {
    // The chunk's input is in the delay lines before its output is stored, so the outputs may
    // be the input buffers.
    const int32_t n = DelayRunLength(FDelayPos, Smallest(sampleFrames - done, kChunkFrames));
    const DelayedFrames old = DelayRun(FDelayPos, inL + done, inR + done, n);
    FDelayPos += static_cast<uint32_t>(n);
    for (int32_t k = 0; k < n; ++k) {
      Output::Store(outL[done + k], old.left[k]);
      Output::Store(outR[done + k], old.right[k]);
    }
    done += n;
  }
  FInPeak = FInPeak * kBypassMeterDecay;
  FOutPeak = FOutPeak * kBypassMeterDecay;
  FMeterGain = 1.0f;
  PostUpdate();
}

void ACompressor::process(float** inputs, float** outputs, int32_t sampleFrames) {
  Run<AccumulateOutput>(inputs, outputs, sampleFrames);
}

// Hosts that only call the replacing entry (and some refuse effects without it) get the same
// compressor, writing its output instead of adding it.
void ACompressor::processReplacing(float** inputs, float** outputs, int32_t sampleFrames) {
  Run<ReplaceOutput>(inputs, outputs, sampleFrames);
}
