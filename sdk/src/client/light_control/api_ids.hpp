// The API ids of the LED service, carried as the integer "api_id" of each request header.
#pragma once

#include <cstdint>

namespace corvane_sdk::client::light_control {

enum class LightApiId : int32_t {
  SetLedLightColor = 2000,
  StopLedLightControl = 2001,
  SetLedLightColors = 2002,
};

}  // namespace corvane_sdk::client::light_control
