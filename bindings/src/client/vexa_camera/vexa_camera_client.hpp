// The Python class VexaCameraClient over the SDK camera-mode client.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/client_class.hpp"
#include "sdk/src/client/vexa_camera/vexa_camera_client.hpp"

namespace corvane_sdk_bindings::client::vexa_camera {

// ClientClass supplies the constructor, the per-object shared SDK handle and the creating-thread
// check.
struct PyVexaCameraClient
    : ClientClass<PyVexaCameraClient, corvane_sdk::client::vexa_camera::VexaCameraClient> {
  static constexpr const char* name = "VexaCameraClient";
  // full_name is the text put at the start of the unsendable panic message.
  static constexpr const char* full_name =
      "corvane_sdk_bindings::client::vexa_camera::PyVexaCameraClient";
  // Defined in vexa_camera_client.cpp and ended by an empty entry.
  static PyMethodDef methods[];
};

}  // namespace corvane_sdk_bindings::client::vexa_camera
