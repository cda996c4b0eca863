// An effect's LV2 ports as its UI meets them: a control input for each row of the parameter
// table, from the first control port on, in the units the table prints; then the meter outputs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ParameterTable.h"
#include "PortMap.h"

struct UiPorts {
  const Parameter* parameters;
  size_t parameterCount;
  const lv2port::MeterPort* meters;
  size_t meterCount;
  uint32_t firstMeter;

  template <size_t P, size_t M>
  static constexpr UiPorts Of(const Parameter (&table)[P], const lv2port::MeterPort (&meterTable)[M],
                              uint32_t firstMeterPort) {
    return {table, P, meterTable, M, firstMeterPort};
  }

  // The control port of the parameter with this index, lv2port::kNoPort for one without.
  uint32_t PortOf(int32_t index) const {
    for (size_t row = 0; row < parameterCount; ++row)
      if (parameters[row].index == index) return lv2port::kFirstControl + static_cast<uint32_t>(row);
    return lv2port::kNoPort;
  }
  // The parameter a control port carries, or nullptr.
  const Parameter* ParameterAt(uint32_t port) const {
    if (port < lv2port::kFirstControl || port - lv2port::kFirstControl >= parameterCount) return nullptr;
    return &parameters[port - lv2port::kFirstControl];
  }
  // The meter output at a port, or nullptr.
  const lv2port::MeterPort* MeterAt(uint32_t port) const {
    if (port < firstMeter || port - firstMeter >= meterCount) return nullptr;
    return &meters[port - firstMeter];
  }
};
