// The camera area's class, added to the module.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/py/py_err.hpp"

namespace corvane_sdk_bindings::client::camera {

// Adds CameraClient; a failure is returned unchanged.
py::PyResult<void> register_(PyObject* module);

}  // namespace corvane_sdk_bindings::client::camera
