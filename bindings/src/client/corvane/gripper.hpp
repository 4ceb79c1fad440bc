// The gripper and finger parameter classes. GripperCommand's hand and mode take only members of
// their own enumeration classes (GripperControlMode is not accepted for a GripperMode) and read
// back as new members; its text form writes them as plain integers.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <optional>

#include "bindings/src/client/corvane/enums.hpp"
#include "bindings/src/lib/py/args.hpp"
#include "bindings/src/lib/py/methods.hpp"
#include "bindings/src/lib/py/value_fields.hpp"
#include "sdk/src/types/gripper.hpp"

namespace corvane_sdk_bindings::client::corvane {

namespace types = corvane_sdk::types;
using corvane_sdk::client::loco::GripperCommand;

struct PyGripperMotionParameter
    : py::Value<PyGripperMotionParameter, types::GripperMotionParameter> {
  static constexpr const char* name = "GripperMotionParameter";
  static constexpr bool text_form = true;
  using fields = py::Fields<>;
};

struct PyDexterousFingerParameter
    : py::Value<PyDexterousFingerParameter, types::DexterousFingerParameter> {
  static constexpr const char* name = "DexterousFingerParameter";
  static constexpr bool text_form = true;
  using fields = py::Fields<>;
};

struct PyGripperCommand : py::Value<PyGripperCommand, GripperCommand> {
  using R = GripperCommand;
  static constexpr const char* name = "GripperCommand";
  static constexpr bool text_form = true;
  // Never JSON, so the fields are listed here. All four are required; a speed of None stands for
  // the default speed.
  using fields =
      py::OwnFields<py::F<&R::hand, py::Key<"hand">, py::Via<PyHand>>,
                    py::F<&R::mode, py::Key<"mode">, py::Via<PyGripperMode>>,
                    py::F<&R::motion_param, py::Key<"motion_param">>,
                    py::F<&R::speed, py::Key<"speed">, py::Kind<std::optional<uint16_t>>>>;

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

  static inline PyMethodDef methods[] = {
      py::static_method<&open>("open", "open(hand)\n--\n\n"),
      py::static_method<&close>("close", "close(hand)\n--\n\n"),
      py::static_method<&grasp>("grasp", "grasp(hand, force)\n--\n\n"),
      {},
  };
};

}  // namespace corvane_sdk_bindings::client::corvane
