// One dispatcher request with arguments fit to its opcode as a host sends them, at their
// extremes: every buffer the plug-in may write is guarded and sized by the interface's string
// limits, text it reads ends where it says, and values and indices run out of range.
#pragma once

#include <cstdint>
#include <string>

#include "FuzzRandom.h"
#include "VstInterface.h"

// An opcode of the interface or beyond it, never effClose nor effEditOpen (the round makes
// those itself, the second with the parents a host may give).
int32_t RandomOpcode(FuzzRandom& rng);
// Makes the request; *description tells what was sent. Answers the first fault found, or an
// empty string.
std::string Dispatch(AEffect* effect, int32_t opcode, FuzzRandom& rng, std::string* description);
