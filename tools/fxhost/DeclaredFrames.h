// How many frames a file's header promises, read from the header itself. libsndfile quietly
// shortens its count to what a cut file still holds; this count is what the file should hold.
#pragma once

#include <cstdint>
#include <string>

namespace fxhost {

// The frame count of a WAV, RF64, AIFF or AU header; -1 for other files, for headers that
// leave the length open (streamed files) and for anything unreadable.
int64_t DeclaredFrames(const std::string& path);

}  // namespace fxhost
