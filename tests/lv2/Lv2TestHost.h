// Plays an LV2 host for a built DSP library: loads build/lv2/<name>.lv2/<name>_dsp.so through
// its lv2_descriptor, maps URIDs, connects ports and runs the instance, and writes time:Position
// events into a transport sequence as a host's transport does.
#pragma once

#include <lv2/atom/atom.h>
#include <lv2/core/lv2.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <string>
#include <vector>

class Lv2Library {
 public:
  explicit Lv2Library(const std::string& name);
  ~Lv2Library();
  Lv2Library(const Lv2Library&) = delete;
  Lv2Library& operator=(const Lv2Library&) = delete;
  const LV2_Descriptor* descriptor() const { return descriptor_; }
  std::string error() const { return error_; }

 private:
  void* handle_ = nullptr;
  const LV2_Descriptor* descriptor_ = nullptr;
  std::string error_;
};

// A host's song position, as its time:Position object says it.
struct SongPosition {
  double beat;  // beats since the song's start
  float beatsPerMinute;
  float speed;
  int32_t beatUnit = 4;
  float beatsPerBar = 4.0f;
};

class Lv2Instance {
 public:
  // withMap false: a host that offers no URID map.
  Lv2Instance(const Lv2Library& library, double sampleRate, bool withMap = true);
  ~Lv2Instance();
  Lv2Instance(const Lv2Instance&) = delete;
  Lv2Instance& operator=(const Lv2Instance&) = delete;
  bool ok() const { return handle_ != nullptr; }

  void Connect(uint32_t port, void* data) { descriptor_->connect_port(handle_, port, data); }
  void ConnectAudio(float* inL, float* inR, float* outL, float* outR);
  void Activate() { descriptor_->activate(handle_); }
  void Run(uint32_t frames) { descriptor_->run(handle_, frames); }

  // The transport input: connected to a sequence that holds, for the next run only, a
  // time:Position at each given frame.
  void ConnectTransport(uint32_t port);
  void SendPosition(uint32_t frame, const SongPosition& position);
  void ClearTransport();

 private:
  static LV2_URID Map(LV2_URID_Map_Handle handle, const char* uri);

  const LV2_Descriptor* descriptor_;
  LV2_Handle handle_ = nullptr;
  std::vector<std::string> uris_;
  LV2_URID_Map map_{this, Map};
  std::vector<uint64_t> transport_;  // 8-byte aligned atom storage
};
