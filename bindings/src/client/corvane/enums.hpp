// The sixteen enumeration classes of the motion area. Member values are the locomotion service's
// codes (gaps included); declaration order is the order of the class attributes.
#pragma once

#include "bindings/src/lib/py/enum_class.hpp"

namespace corvane_sdk_bindings::client::corvane {

struct PyRobotMode : py::Enum<PyRobotMode> {
  static constexpr const char* name = "RobotMode";
  static constexpr bool has_repr = true;
  static constexpr py::EnumMember members[] = {{"UNKNOWN", -1}, {"DAMPING", 0}, {"PREPARE", 1},
                                               {"WALKING", 2},  {"CUSTOM", 3},  {"SOCCER", 4}};
};

struct PyHand : py::Enum<PyHand> {
  static constexpr const char* name = "Hand";
  static constexpr bool has_repr = true;
  static constexpr py::EnumMember members[] = {{"LEFT", 0}, {"RIGHT", 1}};
};

struct PyGripperMode : py::Enum<PyGripperMode> {
  static constexpr const char* name = "GripperMode";
  static constexpr bool has_repr = true;
  static constexpr py::EnumMember members[] = {{"POSITION", 0}, {"FORCE", 1}};
};

struct PyHandAction : py::Enum<PyHandAction> {
  static constexpr const char* name = "HandAction";
  static constexpr bool has_repr = true;
  static constexpr py::EnumMember members[] = {{"OPEN", 0}, {"CLOSE", 1}};
};

struct PyFrame : py::Enum<PyFrame> {
  static constexpr const char* name = "Frame";
  static constexpr bool has_repr = true;
  static constexpr py::EnumMember members[] = {
      {"UNKNOWN", -1},   {"BODY", 0},      {"HEAD", 1},       {"LEFT_HAND", 2},
      {"RIGHT_HAND", 3}, {"LEFT_FOOT", 4}, {"RIGHT_FOOT", 5},
  };
};

// Same members as GripperMode, yet a class of its own: its members never equal GripperMode's.
struct PyGripperControlMode : py::Enum<PyGripperControlMode> {
  static constexpr const char* name = "GripperControlMode";
  static constexpr bool has_repr = true;
  static constexpr py::EnumMember members[] = {{"POSITION", 0}, {"FORCE", 1}};
};

struct PyCorvaneHandType : py::Enum<PyCorvaneHandType> {
  static constexpr const char* name = "CorvaneHandType";
  static constexpr bool has_repr = true;
  static constexpr py::EnumMember members[] = {
      {"INSPIRE_HAND", 0}, {"INSPIRE_TOUCH_HAND", 2}, {"REVO_HAND", 3}, {"UNKNOWN", -1}};
};

struct PyDanceId : py::Enum<PyDanceId> {
  static constexpr const char* name = "DanceId";
  static constexpr bool has_repr = true;
  static constexpr py::EnumMember members[] = {
      {"NEW_YEAR", 0},         {"NEZHA", 1},
      {"TOWARDS_FUTURE", 2},   {"DABBING_GESTURE", 3},
      {"ULTRAMAN_GESTURE", 4}, {"RESPECT_GESTURE", 5},
      {"CHEERING_GESTURE", 6}, {"LUCKY_CAT_GESTURE", 7},
      {"STOP", 1000},
  };
};

struct PyWholeBodyDanceId : py::Enum<PyWholeBodyDanceId> {
  static constexpr const char* name = "WholeBodyDanceId";
  static constexpr bool has_repr = true;
  static constexpr py::EnumMember members[] = {
      {"ARBIC_DANCE", 0},          {"HALVERN_DANCE_1", 1},        {"HALVERN_DANCE_2", 2},
      {"HALVERN_DANCE_3", 3},      {"BOXING_STYLE_KICK", 5},      {"ROUNDHOUSE_KICK", 6},
      {"SHAN_HE_GU_REN_DANCE", 7}, {"GAI_GE_CHUN_FENG_DANCE", 8}, {"HALVERN_DANCE_1_AND_2", 9},
  };
};

struct PyVisualKickVersion : py::Enum<PyVisualKickVersion> {
  static constexpr const char* name = "VisualKickVersion";
  static constexpr bool has_repr = true;
  static constexpr py::EnumMember members[] = {{"V1", 0}, {"V2", 1}};
};

struct PyGaitType : py::Enum<PyGaitType> {
  static constexpr const char* name = "GaitType";
  static constexpr bool has_repr = true;
  static constexpr py::EnumMember members[] = {
      {"WHOLE_BODY_HUMANLIKE_GAIT", 0},
      {"HALF_BODY_HUMANLIKE_GAIT", 1},
      {"HALF_BODY_HUMANLIKE_GAIT_V2", 2},
      {"WHOLE_BODY_HUMANLIKE_GAIT_V2", 3},
  };
};

// No text form of its own: prints as the interpreter's default object text.
struct PyGetUpVersion : py::Enum<PyGetUpVersion> {
  static constexpr const char* name = "GetUpVersion";
  static constexpr bool has_repr = false;
  static constexpr py::EnumMember members[] = {{"V1", 0}, {"V2", 1}};
};

// No text form of its own: prints as the interpreter's default object text.
struct PyDeviceInfoKind : py::Enum<PyDeviceInfoKind> {
  static constexpr const char* name = "DeviceInfoKind";
  static constexpr bool has_repr = false;
  static constexpr py::EnumMember members[] = {
      {"UNKNOWN", -1}, {"SENSORS", 0}, {"HANDS", 1}, {"ROBOT_MODEL", 2}, {"CAMERA", 3}};
};

struct PyJointOrder : py::Enum<PyJointOrder> {
  static constexpr const char* name = "JointOrder";
  static constexpr bool has_repr = true;
  static constexpr py::EnumMember members[] = {{"MUJOCO", 0}, {"ISAAC_LAB", 1}};
};

struct PyBodyControl : py::Enum<PyBodyControl> {
  static constexpr const char* name = "BodyControl";
  static constexpr bool has_repr = true;
  static constexpr py::EnumMember members[] = {
      {"UNKNOWN", 0},          {"DAMPING", 1},
      {"PREPARE", 2},          {"HUMANLIKE_GAIT", 3},
      {"PRONE_BODY", 4},       {"SOCCER_GAIT", 5},
      {"CUSTOM", 6},           {"GET_UP", 7},
      {"WHOLE_BODY_DANCE", 8}, {"SHOOT", 9},
      {"INSIDE_FOOT", 10},     {"GOALIE", 11},
      {"WBC_GAIT", 12},        {"LION_DANCE_PREPARE_POSE", 13},
      {"VISUAL_KICK_V1", 14},
  };
};

struct PyAction : py::Enum<PyAction> {
  static constexpr const char* name = "Action";
  static constexpr bool has_repr = true;
  static constexpr py::EnumMember members[] = {
      {"UNKNOWN", 0},
      {"HAND_SHAKE", 1},
      {"HAND_WAVE", 2},
      {"HAND_CONTROL", 3},
      {"DANCE_NEW_YEAR", 4},
      {"DANCE_NEZHA", 5},
      {"DANCE_TOWARDS_FUTURE", 6},
      {"GESTURE_DABBING", 7},
      {"GESTURE_ULTRAMAN", 8},
      {"GESTURE_RESPECT", 9},
      {"GESTURE_CHEER", 10},
      {"GESTURE_LUCKY_CAT", 11},
      {"GESTURE_BOXING", 12},
      {"ZERO_TORQUE_DRAG", 13},
      {"RECORD_TRAJ", 14},
      {"RUN_RECORDED_TRAJ", 15},
  };
};

}  // namespace corvane_sdk_bindings::client::corvane
