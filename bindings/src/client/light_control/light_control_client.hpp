// The Python class LightControlClient over the SDK LED client.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/client_class.hpp"
#include "sdk/src/client/light_control/light_control_client.hpp"

namespace corvane_sdk_bindings::client::light_control {

// Python class over the SDK LED client. ClientClass<Self, Sdk> supplies the rest of the type, and
// this struct gives only the names and the method table.
struct PyLightControlClient
    : ClientClass<PyLightControlClient, corvane_sdk::client::light_control::LightControlClient> {
  static constexpr const char* name = "LightControlClient";
  static constexpr const char* full_name =
      "corvane_sdk_bindings::client::light_control::PyLightControlClient";
  // Sized by its definition in light_control_client.cpp, which ends with a {} entry.
  static PyMethodDef methods[];
};

}  // namespace corvane_sdk_bindings::client::light_control
