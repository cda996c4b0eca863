// One effect as an LV2 plug-in: the same effect object as the VST 2 build, behind a host
// callback of its own, driven through its record as a VST 2 host drives it. Control ports are
// converted through the parameter table to normalised values and handed to setParameter only
// when they change; the meters and the latency are written to the output ports after each run.
// run() allocates, locks and waits for nothing.
//
// Traits names the Effect, its URI (kUri), its table (kParameters), the port count (kPortCount),
// the first meter port (kFirstMeter) and how many there are (kMeterCount), the transport input
// (kTimePort) and latency output (kLatencyPort, kLatencyFrames) or lv2port::kNoPort, and
// WriteMeters(effect, ports), which writes each connected meter port.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include <lv2/atom/util.h>
#include <lv2/core/lv2.h>
#include <lv2/urid/urid.h>

#include "EffectHost.h"
#include "ParameterTable.h"
#include "PluginEntry.h"
#include "PortMap.h"
#include "Transport.h"

namespace lv2front {

// A nominal block size for the effect: none of them sizes anything by it.
constexpr int32_t kNominalBlockSize = 4096;

template <class Traits>
class Lv2Plugin {
 public:
  using Effect = typename Traits::Effect;
  static constexpr size_t kControlCount = std::size(Traits::kParameters);

  static const LV2_Descriptor* Descriptor() {
    static const LV2_Descriptor descriptor = {Traits::kUri, Instantiate, ConnectPortEntry, ActivateEntry, RunEntry,
                                              DeactivateEntry, Cleanup, ExtensionData};
    return &descriptor;
  }

  Effect& TheEffect() const { return *static_cast<Effect*>(FRecord->object); }

 private:
  Lv2Plugin(AEffect* record, double sampleRate, const LV2_URID_Map* map) : FRecord(record) {
    FHost.Bind(record);
    FTransport.Map(map);
    FTransport.SetSampleRate(sampleRate);
    Dispatch(effOpen);
    Dispatch(effSetSampleRate, 0, nullptr, static_cast<float>(sampleRate));
    Dispatch(effSetBlockSize, kNominalBlockSize);
  }
  ~Lv2Plugin() { Dispatch(effClose); }  // which deletes the effect

  intptr_t Dispatch(int32_t opcode, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f) {
    return FRecord->dispatcher(FRecord, opcode, 0, value, ptr, opt);
  }

  void ConnectPort(uint32_t port, void* data) {
    if (port < lv2port::kFirstControl) {
      if (port < lv2port::kAudioOutL) FIn[port] = static_cast<const float*>(data);
      else FOut[port - lv2port::kAudioOutL] = static_cast<float*>(data);
    } else if (port < lv2port::kFirstControl + kControlCount) {
      FControls[port - lv2port::kFirstControl] = static_cast<const float*>(data);
    } else if (port >= Traits::kFirstMeter && port < Traits::kFirstMeter + Traits::kMeterCount) {
      FMeters[port - Traits::kFirstMeter] = static_cast<float*>(data);
    } else if (port == Traits::kLatencyPort) {
      FLatency = static_cast<float*>(data);
    } else if (port == Traits::kTimePort) {
      FTime = static_cast<const LV2_Atom_Sequence*>(data);
    }
  }

  // A control is handed on when its value differs, bit for bit, from the one last handed on.
  void ApplyControls() {
    for (size_t i = 0; i < kControlCount; ++i) {
      if (!FControls[i]) continue;
      uint32_t bits;
      std::memcpy(&bits, FControls[i], sizeof bits);
      if (FApplied[i] && bits == FAppliedBits[i]) continue;
      FApplied[i] = true;
      FAppliedBits[i] = bits;
      const Parameter& p = Traits::kParameters[i];
      FRecord->setParameter(FRecord, p.index, NormalisedValue(p, *FControls[i]));
    }
  }

  void Process(uint32_t offset, uint32_t frames) {
    if (frames == 0) return;
    float* inputs[2] = {const_cast<float*>(FIn[0]) + offset, const_cast<float*>(FIn[1]) + offset};
    float* outputs[2] = {FOut[0] + offset, FOut[1] + offset};
    FHost.time = FTransport.Position();
    FRecord->processReplacing(FRecord, inputs, outputs, static_cast<int32_t>(frames));
    FTransport.Advance(frames);
  }

  void Run(uint32_t frames) {
    ApplyControls();
    if (FIn[0] && FIn[1] && FOut[0] && FOut[1]) {
      uint32_t done = 0;
      // Each time:Position takes effect at its frame: the block is split there.
      if (FTime) {
        LV2_ATOM_SEQUENCE_FOREACH(FTime, event) {
          const int64_t at = event->time.frames;
          const uint32_t frame = at < done ? done : at > frames ? frames : static_cast<uint32_t>(at);
          if (!IsPosition(event->body)) continue;
          Process(done, frame - done);
          done = frame;
          FTransport.Read(event->body);
        }
      }
      Process(done, frames - done);
    }
    Traits::WriteMeters(TheEffect(), FMeters);
    if (FLatency) *FLatency = Traits::kLatencyFrames;
  }

  bool IsPosition(const LV2_Atom& atom) const { return FTransport.IsPosition(atom); }

  static LV2_Handle Instantiate(const LV2_Descriptor* /*descriptor*/, double sampleRate, const char* /*bundlePath*/,
                                const LV2_Feature* const* features) noexcept {
    const LV2_URID_Map* map = nullptr;
    for (const LV2_Feature* const* f = features; f && *f; ++f)
      if (std::strcmp((*f)->URI, LV2_URID__map) == 0) map = static_cast<const LV2_URID_Map*>((*f)->data);
    AEffect* record = CreatePluginEffect<Effect>(&EffectHost::Callback);
    if (!record) return nullptr;
    try {
      return new Lv2Plugin(record, sampleRate, map);
    } catch (...) {
      record->dispatcher(record, effClose, 0, 0, nullptr, 0.0f);
      return nullptr;
    }
  }
  // No exception crosses the host's calls; nothing the effect does throws while it runs.
  static void ConnectPortEntry(LV2_Handle h, uint32_t port, void* data) noexcept {
    if (h) static_cast<Lv2Plugin*>(h)->ConnectPort(port, data);
  }
  static void ActivateEntry(LV2_Handle h) noexcept {
    if (h) static_cast<Lv2Plugin*>(h)->Dispatch(effMainsChanged, 1);
  }
  static void RunEntry(LV2_Handle h, uint32_t frames) noexcept {
    if (h) static_cast<Lv2Plugin*>(h)->Run(frames);
  }
  static void DeactivateEntry(LV2_Handle h) noexcept {
    if (h) static_cast<Lv2Plugin*>(h)->Dispatch(effMainsChanged, 0);
  }
  static void Cleanup(LV2_Handle h) noexcept { delete static_cast<Lv2Plugin*>(h); }
  static const void* ExtensionData(const char* /*uri*/) noexcept { return nullptr; }

  AEffect* const FRecord;
  EffectHost FHost;
  Transport FTransport;
  const float* FIn[2] = {};
  float* FOut[2] = {};
  const float* FControls[kControlCount] = {};
  bool FApplied[kControlCount] = {};
  uint32_t FAppliedBits[kControlCount] = {};
  float* FMeters[Traits::kMeterCount] = {};
  float* FLatency = nullptr;
  const LV2_Atom_Sequence* FTime = nullptr;
};

}  // namespace lv2front
