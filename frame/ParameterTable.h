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

// The printed value of normalised x: a knob's value on its scale (x clamped to 0..1), a
// switch's or enumeration's state number.
inline float PrintedValue(const Parameter& p, float x) {
  const double t = x > 0.0f ? (x < 1.0f ? x : 1.0) : 0.0;
  switch (p.kind) {
    case ParameterKind::Switch:
      return x > 0.5f ? 1.0f : 0.0f;
    case ParameterKind::Enumeration:
      return static_cast<float>(std::nearbyint(t * (p.stateCount - 1)));
    case ParameterKind::Knob:
    default: {
      const double shape = p.curve == ParameterCurve::Square ? t * t : t;
      return static_cast<float>(p.minimum + shape * (static_cast<double>(p.maximum) - p.minimum));
    }
  }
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
      return static_cast<float>(p.curve == ParameterCurve::Square ? std::sqrt(clamped) : clamped);
    }
  }
}
