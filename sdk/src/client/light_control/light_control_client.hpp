// LightControlClient: sets the colour of the robot's LED lights, one colour or a list, and stops
// the LED light control. RPC only; each operation is one exchange with the default time-out and
// the service's reply carries no data.
#pragma once

#include <span>
#include <vector>

#include "sdk/src/client/light_control/api_ids.hpp"
#include "sdk/src/client/light_control/records.hpp"
#include "sdk/src/client/service_client.hpp"

namespace corvane_sdk::client::light_control {

class LightControlClient : public ServiceClient<LightControlClient> {
 public:
  static constexpr const char* kServiceTopic = "rt/LightControlApiTopic";
  using Id = LightApiId;

  Result<void> set_led_light_color(uint8_t r, uint8_t g, uint8_t b) const {
    return dds::rpc::call_serialized(*rpc_, Id::SetLedLightColor,
                                     SetLedLightColorParameter{r, g, b});
  }
  Result<void> set_led_light_colors(std::span<const SetLedLightColorParameter> colors) const {
    return dds::rpc::call_serialized(
        *rpc_, Id::SetLedLightColors,
        SetLedLightColorsParameter{std::vector(colors.begin(), colors.end())});
  }
  Result<void> stop_led_light_control() const {
    return dds::rpc::call_void(*rpc_, Id::StopLedLightControl, "");
  }

 private:
  friend class ServiceClient<LightControlClient>;
  using ServiceClient::ServiceClient;
};

}  // namespace corvane_sdk::client::light_control
