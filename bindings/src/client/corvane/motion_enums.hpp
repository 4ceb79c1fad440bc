// The enumeration classes of the motion area, each over the SDK enumeration of the same name.
// Member values are the locomotion service's codes (gaps included); declaration order is the order
// of the class attributes.
#pragma once

#include "bindings/src/lib/py/enum_class.hpp"
#include "sdk/src/types/motion_enums.hpp"

namespace corvane_sdk_bindings::client::corvane {

struct PyRobotMode
    : py::EnumOf<PyRobotMode, corvane_sdk::types::RobotMode, py::EnumText::ClassDotMember> {};

struct PyHand : py::EnumOf<PyHand, corvane_sdk::types::Hand, py::EnumText::ClassDotMember> {};

struct PyGripperMode
    : py::EnumOf<PyGripperMode, corvane_sdk::types::GripperMode, py::EnumText::ClassDotMember> {};

struct PyHandAction
    : py::EnumOf<PyHandAction, corvane_sdk::types::HandAction, py::EnumText::ClassDotMember> {};

struct PyFrame : py::EnumOf<PyFrame, corvane_sdk::types::Frame, py::EnumText::ClassDotMember> {};

// Same members as GripperMode, yet a class of its own: its members never equal GripperMode's.
struct PyGripperControlMode
    : py::EnumOf<PyGripperControlMode, corvane_sdk::types::GripperControlMode,
                 py::EnumText::ClassDotMember> {};

struct PyCorvaneHandType : py::EnumOf<PyCorvaneHandType, corvane_sdk::types::CorvaneHandType,
                                      py::EnumText::ClassDotMember> {};

struct PyDanceId
    : py::EnumOf<PyDanceId, corvane_sdk::types::DanceId, py::EnumText::ClassDotMember> {};

struct PyWholeBodyDanceId : py::EnumOf<PyWholeBodyDanceId, corvane_sdk::types::WholeBodyDanceId,
                                       py::EnumText::ClassDotMember> {};

struct PyVisualKickVersion : py::EnumOf<PyVisualKickVersion, corvane_sdk::types::VisualKickVersion,
                                        py::EnumText::ClassDotMember> {};

struct PyGaitType
    : py::EnumOf<PyGaitType, corvane_sdk::types::GaitType, py::EnumText::ClassDotMember> {};

// No text form of its own: prints as the interpreter's default object text.
struct PyGetUpVersion
    : py::EnumOf<PyGetUpVersion, corvane_sdk::types::GetUpVersion, py::EnumText::Default> {};

// No text form of its own: prints as the interpreter's default object text.
struct PyDeviceInfoKind
    : py::EnumOf<PyDeviceInfoKind, corvane_sdk::types::DeviceInfoKind, py::EnumText::Default> {};

struct PyJointOrder
    : py::EnumOf<PyJointOrder, corvane_sdk::types::JointOrder, py::EnumText::ClassDotMember> {};

struct PyBodyControl
    : py::EnumOf<PyBodyControl, corvane_sdk::types::BodyControl, py::EnumText::ClassDotMember> {};

struct PyAction : py::EnumOf<PyAction, corvane_sdk::types::Action, py::EnumText::ClassDotMember> {};

}  // namespace corvane_sdk_bindings::client::corvane
