// The Linux side of the Windows host check: renders the fixed signal through the Linux build of
// each plug-in, exactly as the Windows host renders it through the DLL, and writes the samples
// as raw 32-bit floats to <out dir>/<plug-in name>.f32 for the Windows host to compare.
// Usage: render-reference <out dir> <plug-in.so>...
#include <dlfcn.h>

#include <cstdio>
#include <string>
#include <vector>

#include "HostRender.h"

namespace {

intptr_t Host(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
  return smoke::AnswerSignalRequest(opcode);
}

std::string Stem(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.substr(0, name.find('.'));
}

bool RenderOne(const std::string& path, const std::string& outDir) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "render-reference: %s\n", dlerror());
    return false;
  }
  using Entry = AEffect* (*)(audioMasterCallback);
  auto entry = reinterpret_cast<Entry>(dlsym(library, "VSTPluginMain"));
  AEffect* replacing = entry ? entry(&Host) : nullptr;
  AEffect* accumulating = entry ? entry(&Host) : nullptr;
  bool ok = replacing && accumulating;
  if (ok) {
    const std::vector<float> out = smoke::Render(replacing, accumulating);
    const std::string file = outDir + "/" + Stem(path) + ".f32";
    FILE* f = std::fopen(file.c_str(), "wb");
    ok = f && std::fwrite(out.data(), sizeof(float), out.size(), f) == out.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok) std::fprintf(stderr, "render-reference: cannot write %s\n", file.c_str());
  } else {
    std::fprintf(stderr, "render-reference: %s gives no effect\n", path.c_str());
  }
  for (AEffect* e : {replacing, accumulating})
    if (e) e->dispatcher(e, effClose, 0, 0, nullptr, 0.0f);
  dlclose(library);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <out dir> <plug-in.so>...\n", argv[0]);
    return 2;
  }
  bool ok = true;
  for (int i = 2; i < argc; ++i) ok = RenderOne(argv[i], argv[1]) && ok;
  return ok ? 0 : 1;
}
