/*
 * Registers the camera-mode area's four classes on a module with a single add_classes call, in the
 * order listed.
 */
#include "bindings/src/client/vexa_camera/register.hpp"

#include "bindings/src/client/vexa_camera/records.hpp"
#include "bindings/src/client/vexa_camera/vexa_camera_client.hpp"
#include "bindings/src/lib/py/module_entry.hpp"

namespace corvane_sdk_bindings::client::vexa_camera {

// Both enumerations and the reply come before the client, whose methods take and return them;
// add_classes's result is returned as it is.
py::PyResult<void> register_(PyObject* module) {
  return py::add_classes<PyCameraSetMode, PyCameraControlStatus, PyVexaCameraGetStatusResponse,
                         PyVexaCameraClient>(module);
}

}  // namespace corvane_sdk_bindings::client::vexa_camera
