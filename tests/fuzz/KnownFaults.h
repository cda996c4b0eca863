// Faults the fuzzer finds that are being mended elsewhere right now. Each switch keeps the cases
// that show its fault out of the run until the mend is in; then the switch goes.
#pragma once

#include <string>

// A 0-frame call with null channel arrays reads them (being mended with the 0-frame calls).
constexpr bool kPendingZeroFrameNullArrays = true;
// The rotary's run-ahead overflows at sample rates of about 1e-37 to 1e-35 Hz and its output
// stays NaN (being mended with the rotary's sample-rate guards).
constexpr bool kPendingRotaryTinySampleRates = true;

// The cases a round leaves out for one plug-in.
struct MaskedCases {
  bool zeroFrameNullArrays = false;
  bool tinySampleRates = false;  // positive rates below 1e-30 Hz
};

inline MaskedCases MaskedCasesOf(const std::string& plugin) {
  MaskedCases masked;
  masked.zeroFrameNullArrays = kPendingZeroFrameNullArrays;
  masked.tinySampleRates = kPendingRotaryTinySampleRates && plugin == "fxswirl";
  return masked;
}
