// The LV2 test host: library loading, URID map, ports and transport events.
#include "Lv2TestHost.h"

#include <dlfcn.h>
#include <lv2/atom/forge.h>
#include <lv2/time/time.h>

#include <cstring>

// Loads a bundle's DSP library, runs its first plug-in and feeds it song positions. A failed load
// leaves descriptor() null and a reason in error(); an instance calls through the descriptor at
// once, so the caller has to check it first, and the library has to outlive its instances. The
// plug-in and the event writer share one URID map, so both use the same number for a URI.
// ConnectTransport comes before SendPosition, and ClearTransport empties the sequence between
// runs.
Lv2Library::Lv2Library(const std::string& name) {
  const std::string path = std::string(FX_LV2_BUNDLES) + "/" + name + ".lv2/" + name + "_dsp.so";
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    const char* why = dlerror();
    error_ = why ? why : path;
    return;
  }
  auto entry = reinterpret_cast<const LV2_Descriptor* (*)(uint32_t)>(dlsym(handle_, "lv2_descriptor"));
  if (!entry) {
    error_ = "no lv2_descriptor in " + path;
    return;
  }
  descriptor_ = entry(0);
  if (!descriptor_) error_ = "no plug-in in " + path;
}

Lv2Library::~Lv2Library() {
  if (handle_) dlclose(handle_);
}

Lv2Instance::Lv2Instance(const Lv2Library& library, double sampleRate, bool withMap)
    : descriptor_(library.descriptor()) {
  const LV2_Feature mapFeature{LV2_URID__map, &map_};
  // The list ends with a null pointer, as LV2 requires. The feature structs last for this call
  // only, while map_ lives as long as the instance.
  const LV2_Feature* withFeatures[] = {&mapFeature, nullptr};
  const LV2_Feature* without[] = {nullptr};
  handle_ = descriptor_->instantiate(descriptor_, sampleRate, ".", withMap ? withFeatures : without);
}

Lv2Instance::~Lv2Instance() {
  if (!handle_) return;
  if (descriptor_->deactivate) descriptor_->deactivate(handle_);
  descriptor_->cleanup(handle_);
}

void Lv2Instance::ConnectAudio(float* inL, float* inR, float* outL, float* outR) {
  Connect(0, inL);
  Connect(1, inR);
  Connect(2, outL);
  Connect(3, outR);
}

// A URI's number is its place in uris_ plus one, because 0 means no URID in LV2: the first URI
// gets 1, the second 2. Entries are only appended, so a number keeps its meaning.
LV2_URID Lv2Instance::Map(LV2_URID_Map_Handle handle, const char* uri) {
  auto* self = static_cast<Lv2Instance*>(handle);
  for (size_t i = 0; i < self->uris_.size(); ++i)
    if (self->uris_[i] == uri) return static_cast<LV2_URID>(i + 1);
  self->uris_.emplace_back(uri);
  return static_cast<LV2_URID>(self->uris_.size());
}

void Lv2Instance::ConnectTransport(uint32_t port) {
  transport_.assign(1024, 0);
  ClearTransport();
  Connect(port, transport_.data());
}

void Lv2Instance::ClearTransport() {
  auto* seq = reinterpret_cast<LV2_Atom_Sequence*>(transport_.data());
  seq->atom.type = Map(this, LV2_ATOM__Sequence);
  seq->atom.size = sizeof(LV2_Atom_Sequence_Body);
  seq->body.unit = 0;
  seq->body.pad = 0;
}

void Lv2Instance::SendPosition(uint32_t frame, const SongPosition& p) {
  // Appended after the events already there, as one forge writes a whole sequence.
  auto* seq = reinterpret_cast<LV2_Atom_Sequence*>(transport_.data());
  LV2_Atom_Forge forge;
  lv2_atom_forge_init(&forge, &map_);
  uint8_t body[512];
  lv2_atom_forge_set_buffer(&forge, body, sizeof body);
  LV2_Atom_Forge_Frame object;
  lv2_atom_forge_object(&forge, &object, 0, Map(this, LV2_TIME__Position));
  lv2_atom_forge_key(&forge, Map(this, LV2_TIME__beat));
  lv2_atom_forge_double(&forge, p.beat);
  lv2_atom_forge_key(&forge, Map(this, LV2_TIME__beatsPerMinute));
  lv2_atom_forge_float(&forge, p.beatsPerMinute);
  lv2_atom_forge_key(&forge, Map(this, LV2_TIME__speed));
  lv2_atom_forge_float(&forge, p.speed);
  lv2_atom_forge_key(&forge, Map(this, LV2_TIME__beatUnit));
  lv2_atom_forge_int(&forge, p.beatUnit);
  lv2_atom_forge_key(&forge, Map(this, LV2_TIME__beatsPerBar));
  lv2_atom_forge_float(&forge, p.beatsPerBar);
  lv2_atom_forge_pop(&forge, &object);
  const auto* atom = reinterpret_cast<const LV2_Atom*>(body);

  // Events start on 8-byte boundaries. After a clear the size is 8, the sequence body alone, so
  // the first event lands right behind it. A position adds a 16-byte event header and 128 bytes of
  // object, which puts the next event 152 bytes in.
  auto* end = reinterpret_cast<uint8_t*>(&seq->body) + lv2_atom_pad_size(seq->atom.size);
  auto* event = reinterpret_cast<LV2_Atom_Event*>(end);
  event->time.frames = frame;
  std::memcpy(&event->body, atom, sizeof(LV2_Atom) + atom->size);
  seq->atom.size += static_cast<uint32_t>(sizeof(LV2_Atom_Event) + lv2_atom_pad_size(atom->size));
}
