// The vision area's classes, added to the module in their fixed order.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/py/py_err.hpp"

namespace corvane_sdk_bindings::client::vision {

// Adds DetectResults, then VisionClient; the first failure ends it and is returned unchanged.
py::PyResult<void> register_(PyObject* module);

}  // namespace corvane_sdk_bindings::client::vision
