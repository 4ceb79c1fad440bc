// The Python class VisionClient over the SDK vision client.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/client_class.hpp"
#include "sdk/src/client/vision/vision_client.hpp"

namespace corvane_sdk_bindings::client::vision {

struct PyVisionClient : ClientClass<PyVisionClient, corvane_sdk::client::vision::VisionClient> {
  static constexpr const char* name = "VisionClient";
  static constexpr const char* full_name = "corvane_sdk_bindings::client::vision::PyVisionClient";
  static PyMethodDef methods[];
};

}  // namespace corvane_sdk_bindings::client::vision
