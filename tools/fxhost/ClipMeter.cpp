// The peak in decibels relative to full scale, one decimal.
#include "ClipMeter.h"

#include <cmath>
#include <cstdio>

namespace fxhost {

std::string ClipMeter::PeakText() const {
  if (peak_ <= 0.0f) return "silence";
  if (std::isinf(peak_)) return "infinite";
  char text[32];
  std::snprintf(text, sizeof text, "%+.1f dBFS", 20.0 * std::log10(static_cast<double>(peak_)));
  return text;
}

}  // namespace fxhost
