// The hand-eye calibration classes: the start parameter, and the three replies, which only the
// client makes (no constructor, no text form, read-only properties in field order). The JSON
// fields `result` and `error` read as None when absent, else as Python data made afresh.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/py/value_fields.hpp"
#include "sdk/src/client/handeye_calib/records.hpp"

namespace corvane_sdk_bindings::client::handeye_calib {

namespace sdk = corvane_sdk::client::handeye_calib;

// publish_feedback may be left out (True) but, when given, must be a bool: None is refused.
struct PyStartHandEyeCalibParameter
    : py::Value<PyStartHandEyeCalibParameter, sdk::StartHandEyeCalibParameter> {
  using R = sdk::StartHandEyeCalibParameter;
  static constexpr const char* name = "StartHandEyeCalibParameter";
  using fields = py::Fields<py::F<&R::publish_feedback, py::Default<>>,
                            py::F<&R::square_size_m, py::Default<>>>;
};

struct PyHandEyeCalibStatus : py::Value<PyHandEyeCalibStatus, sdk::HandEyeCalibStatus> {
  static constexpr const char* name = "HandEyeCalibStatus";
  static constexpr bool constructor = false;
  using fields = py::Fields<>;
};

struct PyHandEyeCalibResult : py::Value<PyHandEyeCalibResult, sdk::HandEyeCalibResult> {
  static constexpr const char* name = "HandEyeCalibResult";
  static constexpr bool constructor = false;
  using fields = py::Fields<>;
};

struct PyHandEyeCalibApplyResult
    : py::Value<PyHandEyeCalibApplyResult, sdk::HandEyeCalibApplyResult> {
  static constexpr const char* name = "HandEyeCalibApplyResult";
  static constexpr bool constructor = false;
  using fields = py::Fields<>;
};

}  // namespace corvane_sdk_bindings::client::handeye_calib
