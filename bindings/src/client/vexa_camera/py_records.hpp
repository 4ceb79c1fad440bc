// The camera-mode classes: the two enumerations and the status reply, which keeps the raw code
// and offers the member through status_enum().
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <cstdint>
#include <string>
#include <utility>

#include "bindings/src/lib/py/args.hpp"
#include "bindings/src/lib/py/enum_class.hpp"
#include "bindings/src/lib/py/extract.hpp"
#include "bindings/src/lib/py/methods.hpp"
#include "bindings/src/lib/py/text_form.hpp"
#include "bindings/src/lib/py/value_class.hpp"
#include "sdk/src/client/vexa_camera/records.hpp"

namespace corvane_sdk_bindings::client::vexa_camera {

// Each member name is paired with an integer code; the codes here run 0 to 3 with no gaps, and
// change_mode converts its mode argument through this enumeration.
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

// The status enumeration: status_enum below looks up a reply's raw status code in this table.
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

// The get_status reply keeps its status as the raw int32 code, so the record holds whatever number
// the SDK returned, whether or not it is one of the members.
struct PyVexaCameraGetStatusResponse
    : py::Value<PyVexaCameraGetStatusResponse,
                corvane_sdk::client::vexa_camera::GetStatusResponse> {
  using R = corvane_sdk::client::vexa_camera::GetStatusResponse;
  static constexpr const char* name = "VexaCameraGetStatusResponse";
  static constexpr const char* doc = "VexaCameraGetStatusResponse(status)\n--\n\n";
  static constexpr auto kNew =
      py::signature("VexaCameraGetStatusResponse.__new__()", py::required("status"));
  // Takes exactly one argument, status, converted as int32_t; if parsing fails, the error is
  // raised and no object is made. For example, VexaCameraGetStatusResponse(status=2) wraps a
  // record whose status is 2.
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v = py::parse<int32_t>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    return py::release_or_raise(wrap({std::get<0>(*v)}));
  }
  // Reads the record's raw code and returns the result of the member_or_none lookup for that code;
  // code 2, for instance, matches CAMERA_STATUS_ERROR.
  static PyObject* status_enum(PyObject* self, PyObject*) {
    return py::release_or_raise(PyCameraControlStatus::member_or_none(record(self).status));
  }
  // status can only be read, because the property has no setter.
  static inline PyGetSetDef getset[] = {py::readonly<&R::status>("status"), {}};
  static inline PyMethodDef methods[] = {
      py::method_noargs<&status_enum>("status_enum", "status_enum($self)\n--\n\n"),
      {},
  };
  // The text form shows only the status field, as its raw number.
  static std::string text(const R& r) {
    return py::TextForm(name).field("status", r.status).finish();
  }
};

}  // namespace corvane_sdk_bindings::client::vexa_camera
