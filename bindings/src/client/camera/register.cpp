/*
 * Registers the camera area's only class, CameraClient, and returns any failure unchanged.
 */
#include "bindings/src/client/camera/register.hpp"

#include "bindings/src/client/camera/camera_client.hpp"
#include "bindings/src/lib/py/module_entry.hpp"

namespace corvane_sdk_bindings::client::camera {

py::PyResult<void> register_(PyObject* module) {
  return py::add_class<PyCameraClient>(module);
}

}  // namespace corvane_sdk_bindings::client::camera
