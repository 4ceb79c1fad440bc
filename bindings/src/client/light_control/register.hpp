// The light control area's class, added to the module.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/py/py_err.hpp"

namespace corvane_sdk_bindings::client::light_control {

// Adds LightControlClient; a failure is returned unchanged.
py::PyResult<void> register_(PyObject* module);

}  // namespace corvane_sdk_bindings::client::light_control
