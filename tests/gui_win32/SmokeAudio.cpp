// A plug-in library driven as a Windows host drives it without an editor.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "SmokeHost.h"

namespace smoke {

namespace {

// Each index's kind: u not used (ignored, reads 0), s a switch (reads 1 or 0), c a value.
const char* ParameterKinds(int32_t uniqueID) {
  switch (uniqueID) {
    // The position in the string is the parameter's index, so its length must equal numParams:
    // here ten, with the switches at 8 and 9.
    case FourCharCode('k', 'J', 'e', 't'): return "uuccccccss";
    case FourCharCode('k', 'S', 'w', 'l'): return "uuscccccc";
    case FourCharCode('k', 'S', 'q', 'z'): return "uuscccccuc";
    case FourCharCode('k', 'H', 's', 'h'): return "uusccccc";
    default: return "";
  }
}

void Handshake(const char* path, const std::string& name) {
  HMODULE module = LoadLibraryA(path);
  const Entry entry = module ? EntryOf(module) : nullptr;
  Check(entry != nullptr, name + ": the library loads and exports its entry as main and VSTPluginMain");
  if (!entry) {
    if (module) FreeLibrary(module);
    return;
  }
  // A fresh log makes the callback record this entry call's request as the first one.
  hostLog = HostLog{};
  hostLog.refuseVersion = true;
  AEffect* refused = entry(&HostCallback);
  Check(refused == nullptr && hostLog.firstOpcode == audioMasterVersion && hostLog.firstEffect == nullptr &&
            hostLog.requests == 1,
        name + ": asks the host's version first and gives a host that answers 0 no effect");
  // Clears refuseVersion as well; left set, it would make the entry calls in Load meet a refusing
  // host.
  hostLog = HostLog{};
  FreeLibrary(module);
}

void Declarations(Plugin& p, const std::string& name) {
  const AEffect& e = *p.effect;
  const std::string kinds = ParameterKinds(e.uniqueID);
  // Only these flags are required; the masked comparison lets a plug-in set others.
  const int32_t wanted = effFlagsHasEditor | effFlagsHasVu | effFlagsCanMono | effFlagsCanReplacing;
  Check(!kinds.empty() && e.numParams == static_cast<int32_t>(kinds.size()) && e.numPrograms == 1 &&
            e.numInputs == 2 && e.numOutputs == 2 && (e.flags & wanted) == wanted && e.object &&
            e.process && e.processReplacing &&
            e.initialDelay == (e.uniqueID == FourCharCode('k', 'S', 'q', 'z') ? 60 : 0),
        name + ": declares its identifier, parameters, programs, channels and capabilities");
  char program[64];
  // The filler makes a missing terminator show: after the seven letters of Default, strcmp would
  // meet a # instead of the end.
  std::memset(program, '#', sizeof program);
  p.Dispatch(effGetProgramName, 0, 0, program);
  Check(p.Dispatch(effIdentify) == kIdentifyAnswer && std::strcmp(program, "Default") == 0,
        name + ": identifies itself and names its program Default");
}

void Parameters(Plugin& p, const std::string& name) {
  AEffect* e = p.effect;
  const std::string kinds = ParameterKinds(e->uniqueID);
  bool ok = !kinds.empty();
  std::string wrong;
  // The two values lie on either side of the switch threshold of 0.5, and both are exact in
  // binary, so the test for equality needs no tolerance.
  for (const float v : {0.375f, 0.625f}) {
    for (int32_t i = 0; i <= e->numParams; ++i) e->setParameter(e, i, v);  // one past the end too
    // Reading starts only after the last write, so a parameter that overwrites another's value is
    // caught.
    for (int32_t i = 0; i <= e->numParams; ++i) {
      const char kind = i < static_cast<int32_t>(kinds.size()) ? kinds[static_cast<size_t>(i)] : 'u';
      const float expected = kind == 'c' ? v : kind == 's' ? (v > 0.5f ? 1.0f : 0.0f) : 0.0f;
      const float got = e->getParameter(e, i);
      if (got != expected) {
        ok = false;
        wrong += " " + std::to_string(i) + "=" + std::to_string(got);
      }
    }
  }
  Check(ok, name + ": stores each parameter as set, switches as 0 or 1, unused indices as 0" + wrong);
}

// A file that cannot be opened gives an empty vector, which Processing reports as a missing
// reference.
std::vector<float> ReadFloats(const std::string& file) {
  std::vector<float> values;
  if (FILE* f = std::fopen(file.c_str(), "rb")) {
    float chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, sizeof(float), 4096, f)) > 0) values.insert(values.end(), chunk, chunk + n);
    std::fclose(f);
  }
  return values;
}

// Where two renders part, in words: how many samples differ, the first one and the largest gap.
std::string Difference(const std::vector<float>& got, const std::vector<float>& want) {
  // The loop below indexes both vectors by the length of the first, so unequal lengths must return
  // here.
  if (got.size() != want.size())
    return " (" + std::to_string(got.size()) + " samples against " + std::to_string(want.size()) + ")";
  size_t count = 0, first = 0;
  double largest = 0.0;
  for (size_t i = 0; i < got.size(); ++i) {
    // Compares bits, not values: 0.0 and -0.0 count as different, while two NaNs of the same bits
    // count as equal.
    if (std::memcmp(&got[i], &want[i], sizeof(float)) == 0) continue;
    if (count++ == 0) first = i;
    const double gap = std::fabs(static_cast<double>(got[i]) - want[i]);
    // The negated test also takes in a gap that is NaN, which a plain greater-than would pass
    // over.
    if (!(gap <= largest)) largest = gap;
  }
  if (count == 0) return "";
  static const char* const kParts[] = {"replacing left", "replacing right", "accumulating left",
                                       "accumulating right"};
  char text[256];
  // Render lays out four channels of kFrames (88200) samples each, so sample 100000 is replacing
  // right, frame 11800. Another layout would need other names in kParts.
  std::snprintf(text, sizeof text, " (%zu samples differ; first: %s frame %zu, %.9g against %.9g; largest gap %.3g)",
                count, kParts[first / kFrames], first % kFrames, got[first], want[first], largest);
  return text;
}

void Processing(Plugin& replacing, Plugin& accumulating, const std::string& name,
                const std::string& referenceFile) {
  const std::vector<float> reference = ReadFloats(referenceFile);
  // Render also sets the sample rate, block size and starting parameters of both instances, as the
  // reference program does, so the samples depend on the same calls on both sides.
  const std::vector<float> out = Render(replacing.effect, accumulating.effect, kHostProcessCall);
  const std::string gap = reference.empty() ? " (no reference " + referenceFile + ")" : Difference(out, reference);
  Check(gap.empty(),
        name + ": both processing calls give the Linux build's samples bit for bit, block sizes 1 to 4096" +
            (kHostProcessCall == &DirectCall ? "" : ", entered on a stack aligned to 4 bytes only") + gap);
}

}  // namespace

void AudioChecks(const char* path, const std::string& referenceFile) {
  std::string name = path;
  // Cut at the first dot, as main does when it builds the reference file's path: fxjet.dll gives
  // fxjet.
  name = name.substr(0, name.find('.'));
  Handshake(path, name);

  Plugin first, second;
  // If the first load fails, the second is not tried. Unload tests each field, so it can clean up
  // a Plugin that is empty or only partly loaded.
  if (!Load(path, &first) || !Load(path, &second)) {
    Check(false, name + ": two instances load");
    Unload(&first);
    Unload(&second);
    return;
  }
  Check(first.effect != second.effect && first.effect->object != second.effect->object,
        name + ": each call of the entry gives an effect of its own");
  Declarations(first, name);
  // Two instances play at once, one through each call; neither may disturb the other.
  Processing(first, second, name, referenceFile);
  // Runs after the render because it leaves parameters moved in the first instance only, while the
  // reference comes from newly made instances.
  Parameters(first, name);
  Unload(&first);
  Unload(&second);
  // The handle is null only once each LoadLibraryA has been matched by a FreeLibrary: one pair in
  // Handshake and one for each instance.
  Check(GetModuleHandleA(path) == nullptr, name + ": unloads with its last instance closed");
}

}  // namespace smoke
