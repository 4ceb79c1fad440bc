// The hand-eye calibration area's classes, added to the module in their fixed order.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/py/py_err.hpp"

namespace corvane_sdk_bindings::client::handeye_calib {

// Adds StartHandEyeCalibParameter, the three replies and HandEyeCalibClient, in this order; the
// first failure ends it and is returned unchanged (the classes added before it stay).
py::PyResult<void> register_(PyObject* module);

}  // namespace corvane_sdk_bindings::client::handeye_calib
