// The geometry value classes. Position, Orientation and Posture are what callers build and send,
// so their properties are writable; Quaternion and Transform only come back from the robot and
// are read-only.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/py/value_fields.hpp"
#include "sdk/src/types/geometry.hpp"

namespace corvane_sdk_bindings::client::corvane {

namespace types = corvane_sdk::types;

struct PyPosition : py::Value<PyPosition, types::Position> {
  static constexpr const char* name = "Position";
  static constexpr bool all_writable = true;
  static constexpr bool text_form = true;
  using fields = py::Fields<>;
};

struct PyOrientation : py::Value<PyOrientation, types::Orientation> {
  static constexpr const char* name = "Orientation";
  static constexpr bool all_writable = true;
  static constexpr bool text_form = true;
  using fields = py::Fields<>;
};

// Via<PyPosition> and Via<PyOrientation> route each nested member through its own value class, so
// posture.position and posture.orientation are read and written as Position and Orientation
// objects.
struct PyPosture : py::Value<PyPosture, types::Posture> {
  using R = types::Posture;
  static constexpr const char* name = "Posture";
  static constexpr bool all_writable = true;
  static constexpr bool text_form = true;
  using fields = py::Fields<py::F<&R::position, py::Via<PyPosition>>,
                            py::F<&R::orientation, py::Via<PyOrientation>>>;
};

// Quaternion serves as the orientation class of Transform below, not of Posture.
struct PyQuaternion : py::Value<PyQuaternion, types::Quaternion> {
  static constexpr const char* name = "Quaternion";
  static constexpr bool text_form = true;
  using fields = py::Fields<>;
};

struct PyTransform : py::Value<PyTransform, types::Transform> {
  using R = types::Transform;
  static constexpr const char* name = "Transform";
  // Transform shares PyPosition with Posture but converts its orientation through PyQuaternion, so
  // the two compound classes do not share an orientation class.
  static constexpr bool text_form = true;
  using fields = py::Fields<py::F<&R::position, py::Via<PyPosition>>,
                            py::F<&R::orientation, py::Via<PyQuaternion>>>;
};

}  // namespace corvane_sdk_bindings::client::corvane
