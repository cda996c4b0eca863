// The values a processing call forms from its parameters and the sample rate before its first
// sample, formed again only when an input differs, bit for bit, from the last call's: the
// parameters change far less often than the host calls, and with small blocks forming them
// (exponentials, roundings, divisions) would cost as much as the samples. The result is the
// same as forming them anew.
#pragma once

#include <cstring>
#include <type_traits>

// Inputs must be a plain struct of 32-bit fields with no padding, since it is compared as bits.
template <class Inputs, class Values>
class CallValuesCache {
  static_assert(std::is_trivially_copyable_v<Inputs> && sizeof(Inputs) % 4 == 0, "inputs are compared as plain bits");

 public:
  template <class Form>
  const Values& For(const Inputs& in, Form form) {
    if (!valid_ || std::memcmp(&in, &inputs_, sizeof in) != 0) {
      values_ = form(in);
      inputs_ = in;
      valid_ = true;
    }
    return values_;
  }

 private:
  Inputs inputs_{};
  Values values_{};
  bool valid_ = false;
};
