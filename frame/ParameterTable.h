// A parameter as hosts and panels meet it: its index, name and symbol, the value as the panel
// prints it (unit and range), its default, and the mapping between that printed value and the
// normalised value the effect stores. Each effect lists its parameters once, in a table of these.
#pragma once

#include <cmath>
#include <cstdint>

enum class ParameterKind : uint8_t { Knob, Switch, Enumeration };
enum class ParameterUnit : uint8_t { None, Decibel, Millisecond, Hertz, Percent };
// How a knob's printed value follows the normalised value x: Linear prints lo + x (hi - lo),
// Square lo + x² (hi - lo), for the quantities that grow with the square of the knob.
enum class ParameterCurve : uint8_t { Linear, Square };

struct Parameter {
  int32_t index;
  const char* name;
  const char* symbol;
  ParameterKind kind;
  ParameterUnit unit;
  ParameterCurve curve;
  // The printed value at normalised 0 and 1; a switch or enumeration prints its state number.
  float minimum;
  float maximum;
  float defaultValue;  // normalised
  // The named states of a switch or an enumeration, state 0 first; none for a knob.
  const char* const* states = nullptr;
  int32_t stateCount = 0;
};

inline constexpr const char* kOffOnStates[] = {"Off", "On"};

// The panel's parameter knobs have 200 steps; a printed value closer to a step's own value
// than this share of the way to the next step is that step.
constexpr float kKnobPositions = 200.0f;
constexpr double kPositionTolerance = 1e-4;

// A knob's printed value of normalised t (0..1), in double precision.
inline double ExactPrintedValue(const Parameter& p, float t) {
  const double shape = p.curve == ParameterCurve::Square ? static_cast<double>(t) * t : t;
  return p.minimum + shape * (static_cast<double>(p.maximum) - p.minimum);
}

// The normalised value of printed value v. A knob's value outside its scale (or not a number)
// is taken at the nearer end (not a number at the low one); a switch is on above 0, as a
// toggle reads; an enumeration takes its nearest state.
inline float NormalisedValue(const Parameter& p, float v) {
  switch (p.kind) {
    case ParameterKind::Switch:
      return v > 0.0f ? 1.0f : 0.0f;
    case ParameterKind::Enumeration: {
      const double last = p.stateCount - 1;
      const double state = v > 0.0f ? (v < last ? std::nearbyint(static_cast<double>(v)) : last) : 0.0;
      return static_cast<float>(state / last);
    }
    case ParameterKind::Knob:
    default: {
      const double span = static_cast<double>(p.maximum) - p.minimum;
      const double t = (static_cast<double>(v) - p.minimum) / span;
      const double clamped = t > 0.0 ? (t < 1.0 ? t : 1.0) : 0.0;
      const double x = p.curve == ParameterCurve::Square ? std::sqrt(clamped) : clamped;
      // What the panel prints for one of its knob positions is that position exactly, though a
      // single cannot always hold the printed value closely enough to come back by arithmetic.
      const float step = static_cast<float>(std::nearbyint(x * kKnobPositions));
      const float position = step / kKnobPositions;
      const double here = ExactPrintedValue(p, position);
      const double gap = std::fabs(ExactPrintedValue(p, (step < kKnobPositions ? step + 1 : step - 1) / kKnobPositions) - here);
      if (std::fabs(here - v) <= gap * kPositionTolerance) return position;
      return static_cast<float>(x);
    }
  }
}

// The printed value of normalised x: a knob's value on its scale (x clamped to 0..1), a
// switch's or enumeration's state number. Of the values near the exact one, the one with the
// fewest decimals that converts back to x itself is taken, so a host reads 30 rather than
// 30.000002 and the value it hands back is x bit for bit.
inline float PrintedValue(const Parameter& p, float x) {
  const float t = x > 0.0f ? (x < 1.0f ? x : 1.0f) : 0.0f;
  switch (p.kind) {
    case ParameterKind::Switch:
      return x > 0.5f ? 1.0f : 0.0f;
    case ParameterKind::Enumeration:
      return static_cast<float>(std::nearbyint(static_cast<double>(t) * (p.stateCount - 1)));
    case ParameterKind::Knob:
    default: {
      const double exact = ExactPrintedValue(p, t);
      double scale = 1.0;
      for (int decimals = 0; decimals <= 7; ++decimals, scale *= 10.0) {
        const float candidate = static_cast<float>(std::nearbyint(exact * scale) / scale);
        if (NormalisedValue(p, candidate) == t) return candidate;
      }
      // The singles either side of the exact value, nearest first.
      const float nearest = static_cast<float>(exact);
      float below = nearest, above = nearest;
      for (int step = 0; step < 4; ++step) {
        if (NormalisedValue(p, above) == t) return above;
        if (NormalisedValue(p, below) == t) return below;
        above = std::nextafter(above, HUGE_VALF);
        below = std::nextafter(below, -HUGE_VALF);
      }
      return nearest;
    }
  }
}
