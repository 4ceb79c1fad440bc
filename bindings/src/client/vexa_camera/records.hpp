// The camera-mode classes: the two enumerations and the status reply, which keeps the raw code
// and offers the member through status_enum().
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/py/enum_class.hpp"
#include "bindings/src/lib/py/value_fields.hpp"
#include "sdk/src/client/vexa_camera/records.hpp"

namespace corvane_sdk_bindings::client::vexa_camera {

// The same four mode codes, 0 to 3, declared here through the value_fields header.
struct PyCameraSetMode : py::Enum<PyCameraSetMode> {
  static constexpr const char* name = "CameraSetMode";
  static constexpr bool has_repr = true;
  static constexpr py::EnumMember members[] = {
      {"CAMERA_MODE_NORMAL", 0},
      {"CAMERA_MODE_HIGH_RESOLUTION", 1},
      {"CAMERA_MODE_NORMAL_ENABLE", 2},
      {"CAMERA_MODE_HIGH_RESOLUTION_ENABLE", 3},
  };
};

// The status codes, 0 to 3, that the reply's field below is viewed through.
struct PyCameraControlStatus : py::Enum<PyCameraControlStatus> {
  static constexpr const char* name = "CameraControlStatus";
  static constexpr bool has_repr = true;
  static constexpr py::EnumMember members[] = {
      {"CAMERA_STATUS_NORMAL", 0},
      {"CAMERA_STATUS_HIGH_RESOLUTION", 1},
      {"CAMERA_STATUS_ERROR", 2},
      {"CAMERA_STATUS_NULL", 3},
  };
};

// Declared with fields instead of a hand-written constructor and property table; the record's
// single status member is listed through py::Fields.
struct PyVexaCameraGetStatusResponse
    : py::Value<PyVexaCameraGetStatusResponse,
                corvane_sdk::client::vexa_camera::GetStatusResponse> {
  using R = corvane_sdk::client::vexa_camera::GetStatusResponse;
  static constexpr const char* name = "VexaCameraGetStatusResponse";
  // The status field is bound with EnumView<PyCameraControlStatus>, which ties the raw code to
  // that enumeration's four members.
  static constexpr bool text_form = true;
  using fields = py::Fields<py::F<&R::status, py::EnumView<PyCameraControlStatus>>>;
};

}  // namespace corvane_sdk_bindings::client::vexa_camera
