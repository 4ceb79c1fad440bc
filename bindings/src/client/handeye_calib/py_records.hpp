// The hand-eye calibration classes: the start parameter, and the three replies, which only the
// client makes (no constructor, no text form, read-only properties in field order). The JSON
// fields `result` and `error` read as None when absent, else as Python data made afresh.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <utility>

#include "bindings/src/lib/py/args.hpp"
#include "bindings/src/lib/py/extract.hpp"
#include "bindings/src/lib/py/value_class.hpp"
#include "sdk/src/client/handeye_calib/records.hpp"

namespace corvane_sdk_bindings::client::handeye_calib {

namespace sdk = corvane_sdk::client::handeye_calib;

// Start parameter built from Python through new_, which parses two arguments and wraps a new SDK
// value. Both fields read back only through read-only properties, so a built object cannot be
// changed.
struct PyStartHandEyeCalibParameter
    : py::Value<PyStartHandEyeCalibParameter, sdk::StartHandEyeCalibParameter> {
  using R = sdk::StartHandEyeCalibParameter;
  static constexpr const char* name = "StartHandEyeCalibParameter";
  // CPython reads the part before \n--\n\n as the call's text signature for introspection.
  static constexpr const char* doc =
      "StartHandEyeCalibParameter(publish_feedback=True, square_size_m=None)\n--\n\n";
  // Both parameters are optional, so the constructor takes zero, one or two arguments, by position
  // or keyword.
  static constexpr auto kNew =
      py::signature("StartHandEyeCalibParameter.__new__()", py::optional("publish_feedback"),
                    py::optional("square_size_m"));
  // publish_feedback may be left out (True) but, when given, must be a bool: None is refused.
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    // Omittable<bool> keeps a left-out argument apart from a given one, while square_size_m, a
    // std::optional<double>, also takes None, as the documented default shows.
    auto v = py::parse<py::Omittable<bool>, std::optional<double>>(kNew, args, kwargs);
    // A parse failure becomes a Python exception, and new_ returns what py::raise gives.
    if (!v) return py::raise(std::move(v.error()));
    auto& [publish_feedback, square_size_m] = *v;
    // value_or(true) fills a left-out publish_feedback. For example,
    // StartHandEyeCalibParameter(square_size_m=0.025) gives publish_feedback True and
    // square_size_m 0.025.
    return py::release_or_raise(wrap({publish_feedback.value_or(true), square_size_m}));
  }
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::publish_feedback>("publish_feedback"),
      py::readonly<&R::square_size_m>("square_size_m"),
      {},
  };
};

// Status reply made by the client. This struct defines no new_, and its eleven fields are
// read-only properties in field order.
struct PyHandEyeCalibStatus : py::Value<PyHandEyeCalibStatus, sdk::HandEyeCalibStatus> {
  using R = sdk::HandEyeCalibStatus;
  static constexpr const char* name = "HandEyeCalibStatus";
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::status>("status"),
      py::readonly<&R::job_id>("job_id"),
      py::readonly<&R::stage>("stage"),
      py::readonly<&R::started_at>("started_at"),
      py::readonly<&R::finished_at>("finished_at"),
      py::readonly<&R::progress>("progress"),
      py::readonly<&R::stage2_done>("stage2_done"),
      py::readonly<&R::stage2_total>("stage2_total"),
      py::readonly<&R::stage3_done>("stage3_done"),
      py::readonly<&R::stage3_total>("stage3_total"),
      py::readonly<&R::error>("error"),
      {},
  };
};

// Result reply: the same status, progress, stage counters and error as the status reply, plus
// summary, result and reprojection_error_px in place of stage and the two times.
struct PyHandEyeCalibResult : py::Value<PyHandEyeCalibResult, sdk::HandEyeCalibResult> {
  using R = sdk::HandEyeCalibResult;
  static constexpr const char* name = "HandEyeCalibResult";
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::status>("status"),
      py::readonly<&R::job_id>("job_id"),
      py::readonly<&R::summary>("summary"),
      py::readonly<&R::result>("result"),
      py::readonly<&R::reprojection_error_px>("reprojection_error_px"),
      py::readonly<&R::progress>("progress"),
      py::readonly<&R::stage2_done>("stage2_done"),
      py::readonly<&R::stage2_total>("stage2_total"),
      py::readonly<&R::stage3_done>("stage3_done"),
      py::readonly<&R::stage3_total>("stage3_total"),
      py::readonly<&R::error>("error"),
      {},
  };
};

// Reply of apply_result, carrying only the status, the applied_path and the error.
struct PyHandEyeCalibApplyResult
    : py::Value<PyHandEyeCalibApplyResult, sdk::HandEyeCalibApplyResult> {
  using R = sdk::HandEyeCalibApplyResult;
  static constexpr const char* name = "HandEyeCalibApplyResult";
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::status>("status"),
      py::readonly<&R::applied_path>("applied_path"),
      py::readonly<&R::error>("error"),
      {},
  };
};

}  // namespace corvane_sdk_bindings::client::handeye_calib
