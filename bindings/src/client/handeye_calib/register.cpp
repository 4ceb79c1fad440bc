/*
 * Adds the hand-eye calibration classes to the module: the records first and the client last, in
 * one add_classes call whose result is returned.
 */
#include "bindings/src/client/handeye_calib/register.hpp"

#include "bindings/src/client/handeye_calib/handeye_calib_client.hpp"
#include "bindings/src/client/handeye_calib/records.hpp"
#include "bindings/src/lib/py/module_entry.hpp"

namespace corvane_sdk_bindings::client::handeye_calib {

py::PyResult<void> register_(PyObject* module) {
  return py::add_classes<PyStartHandEyeCalibParameter, PyHandEyeCalibStatus, PyHandEyeCalibResult,
                         PyHandEyeCalibApplyResult, PyHandEyeCalibClient>(module);
}

}  // namespace corvane_sdk_bindings::client::handeye_calib
