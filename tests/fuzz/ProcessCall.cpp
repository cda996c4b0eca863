// Processing calls with guarded buffers, and what is checked after each.
#include "ProcessCall.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "Guarded.h"

namespace {

using Channel = Guarded<float>;
constexpr int32_t kMaxChannels = 8;  // more than any of ours declare

// noise is drawn before the switch, so each sample takes at least one draw from rng whatever the
// signal.
float Sample(Signal signal, FuzzRandom& rng) {
  const float noise = static_cast<float>(rng.Unit() * 2.0 - 1.0);
  switch (signal) {
    case Signal::Noise:
      return noise;
    case Signal::Silence:
      return 0.0f;
    case Signal::Loud:
      return noise * 1e6f;
    case Signal::NotANumber:
      return std::numeric_limits<float>::quiet_NaN();
    case Signal::Infinity:
      return rng.Chance(50) ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    case Signal::Denormals:
      // The smallest normal float is about 1.18e-38, so noise of at most 1 in size times 1e-39
      // lands in the denormal range: 0.5 gives 5e-40.
      return noise * 1e-39f;
    case Signal::Sprinkled:
      return rng.Chance(2) ? NastyFloat(rng) : noise;
    case Signal::Extremes:
      return rng.Chance(50) ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    case Signal::AnyBits:
    default:
      return NastyFloat(rng);
  }
}

// Zero samples count as finite, so a call with 0 frames passes.
bool AllFinite(const float* samples, int32_t n) {
  for (int32_t k = 0; k < n; ++k)
    if (!std::isfinite(samples[k])) return false;
  return true;
}

}  // namespace

// requireFinite keeps its default of false; a caller that wants the check sets it on the result.
ProcessRequest RandomProcessRequest(FuzzRandom& rng) {
  ProcessRequest r;
  r.replacing = rng.Chance(60);
  r.inPlace = rng.Chance(30);
  r.frames = BlockFrames(rng);
  // Noise is listed three times among eleven entries to make ordinary input the most frequent.
  r.signal = rng.Pick({Signal::Noise, Signal::Noise, Signal::Noise, Signal::Silence, Signal::Loud, Signal::NotANumber,
                       Signal::Infinity, Signal::Denormals, Signal::Sprinkled, Signal::Extremes, Signal::AnyBits});
  // Null pointers are only drawn for empty blocks, as an effect has to read its channels when
  // there are frames. The two kinds exclude each other, since null arrays have no entries to be
  // null.
  if (r.frames == 0) {
    r.nullArrays = rng.Chance(40);
    r.nullChannels = !r.nullArrays && rng.Chance(40);
  }
  return r;
}

std::string Describe(const ProcessRequest& r) {
  // Indexed by the value of Signal, so the order must follow the enum and a new signal needs a
  // text here. A result reads like "process(64 frames, noise, in place)".
  static const char* const signals[] = {"noise", "silence", "loud", "NaN", "infinity", "denormals",
                                        "sprinkled", "extremes", "any bits"};
  std::string text = r.replacing ? "processReplacing(" : "process(";
  text += std::to_string(r.frames) + " frames, " + signals[static_cast<int>(r.signal)];
  if (r.inPlace) text += ", in place";
  if (r.nullArrays) text += ", null arrays";
  if (r.nullChannels) text += ", null channels";
  return text + ")";
}

// Builds guarded buffers, takes copies of what the effect must not change, makes the call and
// compares. The checks use the host's own buffer objects rather than the pointer arrays, so an
// effect that alters the arrays cannot mislead them. r.frames must not be negative, as it becomes
// a size.
std::string Process(AEffect* effect, const ProcessRequest& r, FuzzRandom& rng) {
  const int32_t inputs = std::clamp(effect->numInputs, 0, kMaxChannels);
  const int32_t outputs = std::clamp(effect->numOutputs, 0, kMaxChannels);
  const size_t frames = static_cast<size_t>(r.frames);
  // A replacing call must overwrite what the outputs held; here they hold NaNs.
  const unsigned char outputFill = r.replacing ? 0xFF : 0x00;

  std::vector<std::unique_ptr<Channel>> in, out;
  for (int32_t c = 0; c < inputs; ++c) {
    // The start is shifted by 0, 4, 8 or 12 bytes, so code that assumes 16-byte alignment for
    // vector instructions meets pointers without it.
    in.push_back(std::make_unique<Channel>(frames, 0, sizeof(float) * rng.Uniform(4)));
    for (size_t k = 0; k < frames; ++k) (*in.back())[k] = Sample(r.signal, rng);
  }
  // A null entry in out means that this output shares the input's buffer of the same index. With
  // one input and two outputs in place, output 0 shares and output 1 gets a buffer of its own.
  for (int32_t c = 0; c < outputs; ++c)
    out.push_back(r.inPlace && c < inputs ? nullptr : std::make_unique<Channel>(frames, outputFill, sizeof(float) * rng.Uniform(4)));

  // The pointer arrays are guarded too, so a write past the last channel's entry is noticed.
  Guarded<float*> inArray(static_cast<size_t>(inputs)), outArray(static_cast<size_t>(outputs));
  for (int32_t c = 0; c < inputs; ++c) inArray[c] = r.nullChannels ? nullptr : in[c]->data();
  for (int32_t c = 0; c < outputs; ++c)
    outArray[c] = r.nullChannels ? nullptr : out[c] ? out[c]->data() : in[c]->data();
  // An effect may advance the pointers it was given while it loops; these copies show whether it
  // did so in the host's arrays instead of in its own variables.
  const std::vector<float*> inPointers(inArray.data(), inArray.data() + inputs);
  const std::vector<float*> outPointers(outArray.data(), outArray.data() + outputs);
  std::vector<std::vector<float>> inCopies;
  for (auto& channel : in) inCopies.emplace_back(channel->data(), channel->data() + frames);

  float** inArg = r.nullArrays ? nullptr : inArray.data();
  float** outArg = r.nullArrays ? nullptr : outArray.data();
  (r.replacing ? effect->processReplacing : effect->process)(effect, inArg, outArg, r.frames);

  if (!inArray.Intact() || !outArray.Intact()) return "wrote outside the channel arrays";
  if (!std::equal(inPointers.begin(), inPointers.end(), inArray.data()) ||
      !std::equal(outPointers.begin(), outPointers.end(), outArray.data()))
    return "changed the host's channel pointers";
  for (int32_t c = 0; c < inputs; ++c) {
    if (!in[c]->Intact()) return "wrote outside input " + std::to_string(c);
    // An input that doubles as an output may be overwritten, so only its guards are checked.
    const bool alsoOutput = r.inPlace && c < outputs;
    // Bytes are compared because a NaN differs from itself as a float and would look like a
    // change. The test for frames keeps memcmp away from an empty vector's data, which may be
    // null.
    if (!alsoOutput && frames > 0 && std::memcmp(inCopies[c].data(), in[c]->data(), frames * sizeof(float)) != 0)
      return "wrote into input " + std::to_string(c);
  }
  for (int32_t c = 0; c < outputs; ++c) {
    const Channel& channel = out[c] ? *out[c] : *in[c];
    if (!channel.Intact()) return "wrote outside output " + std::to_string(c);
    // In a replacing call the outputs began as NaNs, so a sample the effect left unwritten also
    // fails here.
    if (r.requireFinite && !AllFinite(channel.data(), r.frames))
      return "output " + std::to_string(c) + " is not finite after the bad input stopped";
  }
  return {};
}
