// fxhost's remarks on standard error beside its results: notes (what it did for the user,
// silenced by -q) and warnings (what the user must hear about, always shown).
#pragma once

#include <cstdio>
#include <string>

namespace fxhost {

class Notes {
 public:
  Notes(std::FILE* out, bool quiet) : out_(out), quiet_(quiet) {}
  void Note(const std::string& text) const {
    if (!quiet_) std::fprintf(out_, "fxhost: note: %s\n", text.c_str());
  }
  void Warn(const std::string& text) const { std::fprintf(out_, "fxhost: warning: %s\n", text.c_str()); }

 private:
  std::FILE* out_;
  bool quiet_;
};

}  // namespace fxhost
