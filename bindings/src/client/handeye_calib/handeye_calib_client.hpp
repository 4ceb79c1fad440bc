// The Python class HandEyeCalibClient over the SDK hand-eye calibration client.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/client_class.hpp"
#include "sdk/src/client/handeye_calib/handeye_calib_client.hpp"

namespace corvane_sdk_bindings::client::handeye_calib {

// Python class over the SDK hand-eye calibration client. ClientClass<Self, Sdk> supplies the rest
// of the type, and this struct adds only the names and the method table.
struct PyHandEyeCalibClient
    : ClientClass<PyHandEyeCalibClient, corvane_sdk::client::handeye_calib::HandEyeCalibClient> {
  static constexpr const char* name = "HandEyeCalibClient";
  static constexpr const char* full_name =
      "corvane_sdk_bindings::client::handeye_calib::PyHandEyeCalibClient";
  // Declared without a size here; its definition in handeye_calib_client.cpp, ending in {}, sets
  // it.
  static PyMethodDef methods[];
};

}  // namespace corvane_sdk_bindings::client::handeye_calib
