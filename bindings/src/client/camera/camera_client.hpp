// The Python class CameraClient over the SDK camera listing client: get_cameras returns the reply
// as a DeviceInfo of kind CAMERA.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/client_class.hpp"
#include "sdk/src/client/camera/camera_client.hpp"

namespace corvane_sdk_bindings::client::camera {

struct PyCameraClient : ClientClass<PyCameraClient, corvane_sdk::client::camera::CameraClient> {
  static constexpr const char* name = "CameraClient";
  static constexpr const char* full_name = "corvane_sdk_bindings::client::camera::PyCameraClient";
  static PyMethodDef methods[];
};

}  // namespace corvane_sdk_bindings::client::camera
