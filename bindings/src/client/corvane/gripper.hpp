// The gripper and finger parameter classes. GripperCommand's hand and mode take only members of
// their own enumeration classes (GripperControlMode is not accepted for a GripperMode) and read
// back as new members; its text form writes them as plain integers.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <string>

#include "bindings/src/client/corvane/enums.hpp"
#include "bindings/src/lib/py/args.hpp"
#include "bindings/src/lib/py/methods.hpp"
#include "bindings/src/lib/py/text_form.hpp"
#include "bindings/src/lib/py/value_class.hpp"
#include "sdk/src/types/gripper.hpp"

namespace corvane_sdk_bindings::client::corvane {

namespace types = corvane_sdk::types;
using corvane_sdk::client::loco::GripperCommand;

struct PyGripperMotionParameter
    : py::Value<PyGripperMotionParameter, types::GripperMotionParameter> {
  using R = types::GripperMotionParameter;
  static constexpr const char* name = "GripperMotionParameter";
  static constexpr const char* doc = "GripperMotionParameter(position, force, speed)\n--\n\n";
  static constexpr auto kNew =
      py::signature("GripperMotionParameter.__new__()", py::required("position"),
                    py::required("force"), py::required("speed"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v = py::parse<int32_t, int32_t, int32_t>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto [position, force, speed] = *v;
    return py::release_or_raise(wrap({position, force, speed}));
  }
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::position>("position"),
      py::readonly<&R::force>("force"),
      py::readonly<&R::speed>("speed"),
      {},
  };
  static std::string text(const R& r) {
    return py::TextForm(name)
        .field("position", r.position)
        .field("force", r.force)
        .field("speed", r.speed)
        .finish();
  }
};

struct PyDexterousFingerParameter
    : py::Value<PyDexterousFingerParameter, types::DexterousFingerParameter> {
  using R = types::DexterousFingerParameter;
  static constexpr const char* name = "DexterousFingerParameter";
  static constexpr const char* doc = "DexterousFingerParameter(seq, angle, force, speed)\n--\n\n";
  static constexpr auto kNew =
      py::signature("DexterousFingerParameter.__new__()", py::required("seq"),
                    py::required("angle"), py::required("force"), py::required("speed"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v = py::parse<int32_t, int32_t, int32_t, int32_t>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto [seq, angle, force, speed] = *v;
    return py::release_or_raise(wrap({seq, angle, force, speed}));
  }
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::seq>("seq"),
      py::readonly<&R::angle>("angle"),
      py::readonly<&R::force>("force"),
      py::readonly<&R::speed>("speed"),
      {},
  };
  static std::string text(const R& r) {
    return py::TextForm(name)
        .field("seq", r.seq)
        .field("angle", r.angle)
        .field("force", r.force)
        .field("speed", r.speed)
        .finish();
  }
};

struct PyGripperCommand : py::Value<PyGripperCommand, GripperCommand> {
  using R = GripperCommand;
  static constexpr const char* name = "GripperCommand";
  static constexpr const char* doc = "GripperCommand(hand, mode, motion_param, speed)\n--\n\n";

  // All four are required; a speed of None stands for the default speed.
  static constexpr auto kNew =
      py::signature("GripperCommand.__new__()", py::required("hand"), py::required("mode"),
                    py::required("motion_param"), py::required("speed"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v =
        py::parse<PyHand, PyGripperMode, uint16_t, std::optional<uint16_t>>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto [hand, mode, motion_param, speed] = *v;
    return py::release_or_raise(wrap({types::Hand(hand), types::GripperMode(mode), motion_param,
                                      speed.value_or(GripperCommand::kDefaultSpeed)}));
  }

  static constexpr auto kOpen = py::signature("GripperCommand.open()", py::required("hand"));
  static PyObject* open(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    auto v = py::parse<PyHand>(kOpen, args, nargs, kwnames);
    if (!v) return py::raise(std::move(v.error()));
    return py::release_or_raise(wrap(GripperCommand::open(types::Hand(std::get<0>(*v)))));
  }

  static constexpr auto kClose = py::signature("GripperCommand.close()", py::required("hand"));
  static PyObject* close(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    auto v = py::parse<PyHand>(kClose, args, nargs, kwnames);
    if (!v) return py::raise(std::move(v.error()));
    return py::release_or_raise(wrap(GripperCommand::close(types::Hand(std::get<0>(*v)))));
  }

  // The force is range-checked as an unsigned 16-bit value before it is limited.
  static constexpr auto kGrasp =
      py::signature("GripperCommand.grasp()", py::required("hand"), py::required("force"));
  static PyObject* grasp(PyObject*, PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames) {
    auto v = py::parse<PyHand, uint16_t>(kGrasp, args, nargs, kwnames);
    if (!v) return py::raise(std::move(v.error()));
    auto [hand, force] = *v;
    return py::release_or_raise(wrap(GripperCommand::grasp(types::Hand(hand), force)));
  }

  static inline PyGetSetDef getset[] = {
      py::readonly<&R::hand, PyHand>("hand"),
      py::readonly<&R::mode, PyGripperMode>("mode"),
      py::readonly<&R::motion_param>("motion_param"),
      py::readonly<&R::speed>("speed"),
      {},
  };
  static inline PyMethodDef methods[] = {
      py::static_method<&open>("open", "open(hand)\n--\n\n"),
      py::static_method<&close>("close", "close(hand)\n--\n\n"),
      py::static_method<&grasp>("grasp", "grasp(hand, force)\n--\n\n"),
      {},
  };
  static std::string text(const R& r) {
    return py::TextForm(name)
        .field("hand", static_cast<int32_t>(r.hand))
        .field("mode", static_cast<int32_t>(r.mode))
        .field("motion_param", r.motion_param)
        .field("speed", r.speed)
        .finish();
  }
};

}  // namespace corvane_sdk_bindings::client::corvane
