// The enumeration classes of the motion area, each over the SDK enumeration of the same name.
// Member values are the locomotion service's codes (gaps included); declaration order is the order
// of the class attributes.
#pragma once

#include "bindings/src/lib/py/enum_class.hpp"
#include "sdk/src/types/motion_enums.hpp"

namespace corvane_sdk_bindings::client::corvane {

struct PyRobotMode : py::EnumOf<PyRobotMode, corvane_sdk::types::RobotMode> {
  static constexpr bool has_repr = true;
};

struct PyHand : py::EnumOf<PyHand, corvane_sdk::types::Hand> {
  static constexpr bool has_repr = true;
};

struct PyGripperMode : py::EnumOf<PyGripperMode, corvane_sdk::types::GripperMode> {
  static constexpr bool has_repr = true;
};

struct PyHandAction : py::EnumOf<PyHandAction, corvane_sdk::types::HandAction> {
  static constexpr bool has_repr = true;
};

struct PyFrame : py::EnumOf<PyFrame, corvane_sdk::types::Frame> {
  static constexpr bool has_repr = true;
};

// Same members as GripperMode, yet a class of its own: its members never equal GripperMode's.
struct PyGripperControlMode
    : py::EnumOf<PyGripperControlMode, corvane_sdk::types::GripperControlMode> {
  static constexpr bool has_repr = true;
};

struct PyCorvaneHandType : py::EnumOf<PyCorvaneHandType, corvane_sdk::types::CorvaneHandType> {
  static constexpr bool has_repr = true;
};

struct PyDanceId : py::EnumOf<PyDanceId, corvane_sdk::types::DanceId> {
  static constexpr bool has_repr = true;
};

struct PyWholeBodyDanceId : py::EnumOf<PyWholeBodyDanceId, corvane_sdk::types::WholeBodyDanceId> {
  static constexpr bool has_repr = true;
};

struct PyVisualKickVersion
    : py::EnumOf<PyVisualKickVersion, corvane_sdk::types::VisualKickVersion> {
  static constexpr bool has_repr = true;
};

struct PyGaitType : py::EnumOf<PyGaitType, corvane_sdk::types::GaitType> {
  static constexpr bool has_repr = true;
};

// No text form of its own: prints as the interpreter's default object text.
struct PyGetUpVersion : py::EnumOf<PyGetUpVersion, corvane_sdk::types::GetUpVersion> {
  static constexpr bool has_repr = false;
};

// No text form of its own: prints as the interpreter's default object text.
struct PyDeviceInfoKind : py::EnumOf<PyDeviceInfoKind, corvane_sdk::types::DeviceInfoKind> {
  static constexpr bool has_repr = false;
};

struct PyJointOrder : py::EnumOf<PyJointOrder, corvane_sdk::types::JointOrder> {
  static constexpr bool has_repr = true;
};

struct PyBodyControl : py::EnumOf<PyBodyControl, corvane_sdk::types::BodyControl> {
  static constexpr bool has_repr = true;
};

struct PyAction : py::EnumOf<PyAction, corvane_sdk::types::Action> {
  static constexpr bool has_repr = true;
};

}  // namespace corvane_sdk_bindings::client::corvane
