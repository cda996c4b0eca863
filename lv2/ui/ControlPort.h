// How one parameter of an effect appears to an LV2 host: its control input port and the
// conversions between the port's units and the effect's normalised value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

struct ControlPort {
  int32_t parameter;                 // the effect's parameter index
  uint32_t port;                     // the control input's port index
  float (*toPort)(float normalised);
  float (*toNormalised)(float portValue);
};

// An effect's control ports, in port order.
struct ControlPorts {
  const ControlPort* ports;
  size_t count;

  const ControlPort* OfParameter(int32_t parameter) const {
    for (size_t i = 0; i < count; ++i)
      if (ports[i].parameter == parameter) return &ports[i];
    return nullptr;
  }
  const ControlPort* OfPort(uint32_t port) const {
    for (size_t i = 0; i < count; ++i)
      if (ports[i].port == port) return &ports[i];
    return nullptr;
  }
};
