// One round of the host-call fuzz: one or two instances of a plug-in made through its entry and
// driven by a seeded random sequence of requests (dispatcher, parameters, processing, editor
// windows), then brought back to sane values and checked to give finite output again, then
// closed. The same seed gives the same round.
#pragma once

#include <cstdint>
#include <string>

#include "MockHost.h"
#include "ParentWindows.h"

// Answers the first fault found, with the request that showed it, or an empty string.
std::string RunHostCallRound(PluginEntryProc entry, ParentWindows& windows, uint64_t seed, int steps);
