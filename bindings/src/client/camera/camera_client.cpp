/*
 * Defines the method table of CameraClient, which has a single entry: get_cameras runs the SDK
 * call and wraps its reply as a DeviceInfo.
 */
#include "bindings/src/client/camera/camera_client.hpp"

#include "bindings/src/client/corvane/device_info.hpp"
#include "bindings/src/lib/client_method.hpp"

namespace corvane_sdk_bindings::client::camera {
namespace {
using Sdk = corvane_sdk::client::camera::CameraClient;
using M = ClientMethods<PyCameraClient>;
}  // namespace

PyMethodDef PyCameraClient::methods[] = {
    M::call<"get_cameras", &Sdk::get_cameras, Returns<corvane::PyDeviceInfo>>(),
    {},
};

}  // namespace corvane_sdk_bindings::client::camera
