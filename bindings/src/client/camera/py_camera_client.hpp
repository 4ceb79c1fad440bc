// The Python class CameraClient over the SDK camera listing client: get_cameras returns the reply
// as a DeviceInfo of kind CAMERA. The module frame adds the class directly.
#pragma once

#include "lib/py/python.hpp"

#include "client/camera/camera_client.hpp"
#include "lib/client_class.hpp"

namespace corvane_sdk_bindings::client::camera {

struct PyCameraClient : ClientClass<PyCameraClient, corvane_sdk::client::camera::CameraClient> {
  static constexpr const char* name = "CameraClient";
  static constexpr const char* full_name = "corvane_sdk_bindings::client::camera::PyCameraClient";
  static PyMethodDef methods[];
};

}  // namespace corvane_sdk_bindings::client::camera
