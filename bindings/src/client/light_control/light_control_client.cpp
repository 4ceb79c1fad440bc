/*
 * Fills the Python LightControlClient method table: one colour, a list of colours through a local
 * adapter, and stop. ClientMethods converts the arguments and the SDK result.
 */
#include "bindings/src/client/light_control/light_control_client.hpp"

#include <cstdint>
#include <tuple>
#include <vector>

#include "bindings/src/lib/client_method.hpp"

namespace corvane_sdk_bindings::client::light_control {
namespace {
namespace sdk = corvane_sdk::client::light_control;
using Sdk = sdk::LightControlClient;
using M = ClientMethods<PyLightControlClient>;

// Each colour is a tuple (r, g, b) of integers in 0..255, checked in that order.
using Rgb = std::tuple<uint8_t, uint8_t, uint8_t>;

// Turns each (r, g, b) tuple into an SDK colour parameter, keeping list order, and sends them all
// in one set_led_light_colors call. For example, [(255, 0, 0), (0, 0, 255)] becomes two
// parameters. An empty list sends an empty vector.
corvane_sdk::client::Result<void> set_colors(const Sdk& c, const std::vector<Rgb>& colors) {
  std::vector<sdk::SetLedLightColorParameter> params;
  params.reserve(colors.size());
  for (const auto& [r, g, b] : colors)
    params.push_back({r, g, b});
  return c.set_led_light_colors(params);
}
}  // namespace

PyMethodDef PyLightControlClient::methods[] = {
    M::call<"set_led_light_color", &Sdk::set_led_light_color, Returns<>, Arg<"r", uint8_t>,
            Arg<"g", uint8_t>, Arg<"b", uint8_t>>(),
    M::call<"set_led_light_colors", &set_colors, Returns<>, Arg<"colors", std::vector<Rgb>>>(),
    M::call<"stop_led_light_control", &Sdk::stop_led_light_control, Returns<>>(),
    {},
};

}  // namespace corvane_sdk_bindings::client::light_control
