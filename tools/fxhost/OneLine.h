// Library messages (dlerror, libsndfile) made fit for fxhost's one-line reports.
#pragma once

#include <string>

namespace fxhost {

// Line breaks become spaces; trailing spaces and full stops go.
inline std::string OneLine(const char* text) {
  std::string line = text ? text : "unknown error";
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  while (!line.empty() && (line.back() == ' ' || line.back() == '.')) line.pop_back();
  return line;
}

}  // namespace fxhost
