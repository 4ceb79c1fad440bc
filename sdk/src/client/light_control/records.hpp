// The LED service's requests.
#pragma once

#include <cstdint>
#include <vector>

#include "sdk/src/json/record.hpp"

namespace corvane_sdk::client::light_control {

// One colour: {"r":R,"g":G,"b":B}.
struct SetLedLightColorParameter {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  static constexpr auto json_record() {
    using R = SetLedLightColorParameter;
    return json::record("SetLedLightColorParameter", json::field("r", &R::r),
                        json::field("g", &R::g), json::field("b", &R::b));
  }
};

// {"colors":[...]} in the caller's order; no count is imposed.
struct SetLedLightColorsParameter {
  std::vector<SetLedLightColorParameter> colors;
  static constexpr auto json_record() {
    return json::record("SetLedLightColorsParameter",
                        json::field("colors", &SetLedLightColorsParameter::colors));
  }
};

}  // namespace corvane_sdk::client::light_control
