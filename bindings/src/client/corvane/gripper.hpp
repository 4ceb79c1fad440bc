// The gripper and finger parameter classes. GripperCommand's hand and mode take only members of
// their own enumeration classes (GripperControlMode is not accepted for a GripperMode) and read
// back as new members; its text form writes them as plain integers.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <optional>

#include "bindings/src/client/corvane/motion_enums.hpp"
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

  // The force is range-checked as an unsigned 16-bit value before it is limited.
  using HandArg = Arg<"hand", py::As<PyHand, types::Hand>>;
  static inline PyMethodDef methods[] = {
      py::static_constructor<PyGripperCommand, "open", &R::open, HandArg>(),
      py::static_constructor<PyGripperCommand, "close", &R::close, HandArg>(),
      py::static_constructor<PyGripperCommand, "grasp", &R::grasp, HandArg,
                             Arg<"force", uint16_t>>(),
      {},
  };
};

}  // namespace corvane_sdk_bindings::client::corvane
