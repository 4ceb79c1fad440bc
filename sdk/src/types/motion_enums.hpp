// The integer codes of the locomotion service, one enumeration per family. Each is a signed 32-bit
// code because that is how the service sends and receives them; the values (gaps included) are
// the service's own tables and must not be renumbered. Each member list is also the member table
// of the Python class of the same name.
#pragma once

#include <cstdint>
#include <optional>

#include "sdk/src/types/enum_table.hpp"

namespace corvane_sdk::types {

#define CORVANE_ROBOT_MODE_MEMBERS(X) \
  X(UNKNOWN, -1)                      \
  X(DAMPING, 0)                       \
  X(PREPARE, 1)                       \
  X(WALKING, 2)                       \
  X(CUSTOM, 3)                        \
  X(SOCCER, 4)
CORVANE_ENUM(RobotMode, CORVANE_ROBOT_MODE_MEMBERS);

#define CORVANE_HAND_MEMBERS(X) X(LEFT, 0) X(RIGHT, 1)
CORVANE_ENUM(Hand, CORVANE_HAND_MEMBERS);

#define CORVANE_GRIPPER_MODE_MEMBERS(X) X(POSITION, 0) X(FORCE, 1)
CORVANE_ENUM(GripperMode, CORVANE_GRIPPER_MODE_MEMBERS);

#define CORVANE_HAND_ACTION_MEMBERS(X) X(OPEN, 0) X(CLOSE, 1)
CORVANE_ENUM(HandAction, CORVANE_HAND_ACTION_MEMBERS);

#define CORVANE_FRAME_MEMBERS(X) \
  X(UNKNOWN, -1)                 \
  X(BODY, 0)                     \
  X(HEAD, 1)                     \
  X(LEFT_HAND, 2)                \
  X(RIGHT_HAND, 3)               \
  X(LEFT_FOOT, 4)                \
  X(RIGHT_FOOT, 5)
CORVANE_ENUM(Frame, CORVANE_FRAME_MEMBERS);

// The same codes as GripperMode, yet a set of its own.
#define CORVANE_GRIPPER_CONTROL_MODE_MEMBERS(X) X(POSITION, 0) X(FORCE, 1)
CORVANE_ENUM(GripperControlMode, CORVANE_GRIPPER_CONTROL_MODE_MEMBERS);

// There is no hand type 1, and UNKNOWN comes last.
#define CORVANE_HAND_TYPE_MEMBERS(X) \
  X(INSPIRE_HAND, 0)                 \
  X(INSPIRE_TOUCH_HAND, 2)           \
  X(REVO_HAND, 3)                    \
  X(UNKNOWN, -1)
CORVANE_ENUM(CorvaneHandType, CORVANE_HAND_TYPE_MEMBERS);

// The gestures run on from the dances; STOP is 1000.
#define CORVANE_DANCE_ID_MEMBERS(X) \
  X(NEW_YEAR, 0)                    \
  X(NEZHA, 1)                       \
  X(TOWARDS_FUTURE, 2)              \
  X(DABBING_GESTURE, 3)             \
  X(ULTRAMAN_GESTURE, 4)            \
  X(RESPECT_GESTURE, 5)             \
  X(CHEERING_GESTURE, 6)            \
  X(LUCKY_CAT_GESTURE, 7)           \
  X(STOP, 1000)
CORVANE_ENUM(DanceId, CORVANE_DANCE_ID_MEMBERS);

// There is no dance 4; ARBIC is the service's spelling.
#define CORVANE_WHOLE_BODY_DANCE_ID_MEMBERS(X) \
  X(ARBIC_DANCE, 0)                            \
  X(HALVERN_DANCE_1, 1)                        \
  X(HALVERN_DANCE_2, 2)                        \
  X(HALVERN_DANCE_3, 3)                        \
  X(BOXING_STYLE_KICK, 5)                      \
  X(ROUNDHOUSE_KICK, 6)                        \
  X(SHAN_HE_GU_REN_DANCE, 7)                   \
  X(GAI_GE_CHUN_FENG_DANCE, 8)                 \
  X(HALVERN_DANCE_1_AND_2, 9)
CORVANE_ENUM(WholeBodyDanceId, CORVANE_WHOLE_BODY_DANCE_ID_MEMBERS);

#define CORVANE_VISUAL_KICK_VERSION_MEMBERS(X) X(V1, 0) X(V2, 1)
CORVANE_ENUM(VisualKickVersion, CORVANE_VISUAL_KICK_VERSION_MEMBERS);

#define CORVANE_GAIT_TYPE_MEMBERS(X) \
  X(WHOLE_BODY_HUMANLIKE_GAIT, 0)    \
  X(HALF_BODY_HUMANLIKE_GAIT, 1)     \
  X(HALF_BODY_HUMANLIKE_GAIT_V2, 2)  \
  X(WHOLE_BODY_HUMANLIKE_GAIT_V2, 3)
CORVANE_ENUM(GaitType, CORVANE_GAIT_TYPE_MEMBERS);

#define CORVANE_GET_UP_VERSION_MEMBERS(X) X(V1, 0) X(V2, 1)
CORVANE_ENUM(GetUpVersion, CORVANE_GET_UP_VERSION_MEMBERS);

// Which query produced a DeviceInfo; UNKNOWN is never produced.
#define CORVANE_DEVICE_INFO_KIND_MEMBERS(X) \
  X(UNKNOWN, -1)                            \
  X(SENSORS, 0)                             \
  X(HANDS, 1)                               \
  X(ROBOT_MODEL, 2)                         \
  X(CAMERA, 3)
CORVANE_ENUM(DeviceInfoKind, CORVANE_DEVICE_INFO_KIND_MEMBERS);

#define CORVANE_JOINT_ORDER_MEMBERS(X) X(MUJOCO, 0) X(ISAAC_LAB, 1)
CORVANE_ENUM(JointOrder, CORVANE_JOINT_ORDER_MEMBERS);

#define CORVANE_BODY_CONTROL_MEMBERS(X) \
  X(UNKNOWN, 0)                         \
  X(DAMPING, 1)                         \
  X(PREPARE, 2)                         \
  X(HUMANLIKE_GAIT, 3)                  \
  X(PRONE_BODY, 4)                      \
  X(SOCCER_GAIT, 5)                     \
  X(CUSTOM, 6)                          \
  X(GET_UP, 7)                          \
  X(WHOLE_BODY_DANCE, 8)                \
  X(SHOOT, 9)                           \
  X(INSIDE_FOOT, 10)                    \
  X(GOALIE, 11)                         \
  X(WBC_GAIT, 12)                       \
  X(LION_DANCE_PREPARE_POSE, 13)        \
  X(VISUAL_KICK_V1, 14)
CORVANE_ENUM(BodyControl, CORVANE_BODY_CONTROL_MEMBERS);

#define CORVANE_ACTION_MEMBERS(X) \
  X(UNKNOWN, 0)                   \
  X(HAND_SHAKE, 1)                \
  X(HAND_WAVE, 2)                 \
  X(HAND_CONTROL, 3)              \
  X(DANCE_NEW_YEAR, 4)            \
  X(DANCE_NEZHA, 5)               \
  X(DANCE_TOWARDS_FUTURE, 6)      \
  X(GESTURE_DABBING, 7)           \
  X(GESTURE_ULTRAMAN, 8)          \
  X(GESTURE_RESPECT, 9)           \
  X(GESTURE_CHEER, 10)            \
  X(GESTURE_LUCKY_CAT, 11)        \
  X(GESTURE_BOXING, 12)           \
  X(ZERO_TORQUE_DRAG, 13)         \
  X(RECORD_TRAJ, 14)              \
  X(RUN_RECORDED_TRAJ, 15)
CORVANE_ENUM(Action, CORVANE_ACTION_MEMBERS);

// The Action of a raw code, or nothing for a code the table does not know.
constexpr std::optional<Action> action_from_code(int32_t code) {
  if (code < 0 || static_cast<uint64_t>(code) >= dense_code_count<Action>()) return std::nullopt;
  return static_cast<Action>(code);
}

}  // namespace corvane_sdk::types
