// The geometry value classes. Position, Orientation and Posture are what callers build and send,
// so their properties are writable; Quaternion and Transform only come back from the robot and
// are read-only.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <string>

#include "bindings/src/lib/py/args.hpp"
#include "bindings/src/lib/py/text_form.hpp"
#include "bindings/src/lib/py/value_class.hpp"
#include "sdk/src/types/geometry.hpp"

namespace corvane_sdk_bindings::client::corvane {

namespace types = corvane_sdk::types;

struct PyPosition : py::Value<PyPosition, types::Position> {
  static constexpr const char* name = "Position";
  static constexpr const char* doc = "Position(x, y, z)\n--\n\n";
  static constexpr auto kNew =
      py::signature("Position.__new__()", py::required("x"), py::required("y"), py::required("z"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v = py::parse<float, float, float>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto [x, y, z] = *v;
    return py::release_or_raise(wrap({x, y, z}));
  }
  static inline PyGetSetDef getset[] = {
      py::writable<&types::Position::x>("x"),
      py::writable<&types::Position::y>("y"),
      py::writable<&types::Position::z>("z"),
      {},
  };
  static std::string text(const types::Position& r) {
    return py::TextForm(name).field("x", r.x).field("y", r.y).field("z", r.z).finish();
  }
};

struct PyOrientation : py::Value<PyOrientation, types::Orientation> {
  static constexpr const char* name = "Orientation";
  static constexpr const char* doc = "Orientation(roll, pitch, yaw)\n--\n\n";
  static constexpr auto kNew = py::signature("Orientation.__new__()", py::required("roll"),
                                             py::required("pitch"), py::required("yaw"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v = py::parse<float, float, float>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto [roll, pitch, yaw] = *v;
    return py::release_or_raise(wrap({roll, pitch, yaw}));
  }
  static inline PyGetSetDef getset[] = {
      py::writable<&types::Orientation::roll>("roll"),
      py::writable<&types::Orientation::pitch>("pitch"),
      py::writable<&types::Orientation::yaw>("yaw"),
      {},
  };
  static std::string text(const types::Orientation& r) {
    return py::TextForm(name)
        .field("roll", r.roll)
        .field("pitch", r.pitch)
        .field("yaw", r.yaw)
        .finish();
  }
};

struct PyPosture : py::Value<PyPosture, types::Posture> {
  static constexpr const char* name = "Posture";
  static constexpr const char* doc = "Posture(position, orientation)\n--\n\n";
  static constexpr auto kNew =
      py::signature("Posture.__new__()", py::required("position"), py::required("orientation"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v = py::parse<PyPosition, PyOrientation>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto [position, orientation] = *v;
    return py::release_or_raise(wrap({position, orientation}));
  }
  static inline PyGetSetDef getset[] = {
      py::writable<&types::Posture::position, PyPosition>("position"),
      py::writable<&types::Posture::orientation, PyOrientation>("orientation"),
      {},
  };
  static std::string text(const types::Posture& r) {
    return py::TextForm(name)
        .raw("position", PyPosition::text(r.position))
        .raw("orientation", PyOrientation::text(r.orientation))
        .finish();
  }
};

struct PyQuaternion : py::Value<PyQuaternion, types::Quaternion> {
  static constexpr const char* name = "Quaternion";
  static constexpr const char* doc = "Quaternion(x, y, z, w)\n--\n\n";
  static constexpr auto kNew =
      py::signature("Quaternion.__new__()", py::required("x"), py::required("y"), py::required("z"),
                    py::required("w"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v = py::parse<float, float, float, float>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto [x, y, z, w] = *v;
    return py::release_or_raise(wrap({x, y, z, w}));
  }
  static inline PyGetSetDef getset[] = {
      py::readonly<&types::Quaternion::x>("x"),
      py::readonly<&types::Quaternion::y>("y"),
      py::readonly<&types::Quaternion::z>("z"),
      py::readonly<&types::Quaternion::w>("w"),
      {},
  };
  static std::string text(const types::Quaternion& r) {
    return py::TextForm(name)
        .field("x", r.x)
        .field("y", r.y)
        .field("z", r.z)
        .field("w", r.w)
        .finish();
  }
};

struct PyTransform : py::Value<PyTransform, types::Transform> {
  static constexpr const char* name = "Transform";
  static constexpr const char* doc = "Transform(position, orientation)\n--\n\n";
  static constexpr auto kNew =
      py::signature("Transform.__new__()", py::required("position"), py::required("orientation"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v = py::parse<PyPosition, PyQuaternion>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto [position, orientation] = *v;
    return py::release_or_raise(wrap({position, orientation}));
  }
  static inline PyGetSetDef getset[] = {
      py::readonly<&types::Transform::position, PyPosition>("position"),
      py::readonly<&types::Transform::orientation, PyQuaternion>("orientation"),
      {},
  };
  static std::string text(const types::Transform& r) {
    return py::TextForm(name)
        .raw("position", PyPosition::text(r.position))
        .raw("orientation", PyQuaternion::text(r.orientation))
        .finish();
  }
};

}  // namespace corvane_sdk_bindings::client::corvane
