// The integer codes of the locomotion service, one enumeration per family. Each is a signed 32-bit
// code because that is how the service sends and receives them; the values (gaps included) are
// the service's own tables and must not be renumbered.
#pragma once

#include <cstdint>
#include <optional>

namespace corvane_sdk::types {

enum class RobotMode : int32_t {
  UNKNOWN = -1,
  DAMPING = 0,
  PREPARE = 1,
  WALKING = 2,
  CUSTOM = 3,
  SOCCER = 4
};

enum class Hand : int32_t { LEFT = 0, RIGHT = 1 };

enum class GripperMode : int32_t { POSITION = 0, FORCE = 1 };

enum class HandAction : int32_t { OPEN = 0, CLOSE = 1 };

enum class Frame : int32_t {
  UNKNOWN = -1,
  BODY = 0,
  HEAD = 1,
  LEFT_HAND = 2,
  RIGHT_HAND = 3,
  LEFT_FOOT = 4,
  RIGHT_FOOT = 5,
};

enum class GripperControlMode : int32_t { POSITION = 0, FORCE = 1 };

// There is no hand type 1.
enum class CorvaneHandType : int32_t {
  INSPIRE_HAND = 0,
  INSPIRE_TOUCH_HAND = 2,
  REVO_HAND = 3,
  UNKNOWN = -1,
};

enum class DanceId : int32_t {
  NEW_YEAR = 0,
  NEZHA = 1,
  TOWARDS_FUTURE = 2,
  DABBING_GESTURE = 3,
  ULTRAMAN_GESTURE = 4,
  RESPECT_GESTURE = 5,
  CHEERING_GESTURE = 6,
  LUCKY_CAT_GESTURE = 7,
  STOP = 1000,
};

// There is no dance 4; ARBIC is the service's spelling.
enum class WholeBodyDanceId : int32_t {
  ARBIC_DANCE = 0,
  HALVERN_DANCE_1 = 1,
  HALVERN_DANCE_2 = 2,
  HALVERN_DANCE_3 = 3,
  BOXING_STYLE_KICK = 5,
  ROUNDHOUSE_KICK = 6,
  SHAN_HE_GU_REN_DANCE = 7,
  GAI_GE_CHUN_FENG_DANCE = 8,
  HALVERN_DANCE_1_AND_2 = 9,
};

enum class VisualKickVersion : int32_t { V1 = 0, V2 = 1 };

enum class GaitType : int32_t {
  WHOLE_BODY_HUMANLIKE_GAIT = 0,
  HALF_BODY_HUMANLIKE_GAIT = 1,
  HALF_BODY_HUMANLIKE_GAIT_V2 = 2,
  WHOLE_BODY_HUMANLIKE_GAIT_V2 = 3,
};

enum class GetUpVersion : int32_t { V1 = 0, V2 = 1 };

// Which query produced a DeviceInfo; UNKNOWN is never produced.
enum class DeviceInfoKind : int32_t {
  UNKNOWN = -1,
  SENSORS = 0,
  HANDS = 1,
  ROBOT_MODEL = 2,
  CAMERA = 3
};

enum class JointOrder : int32_t { MUJOCO = 0, ISAAC_LAB = 1 };

enum class BodyControl : int32_t {
  UNKNOWN = 0,
  DAMPING = 1,
  PREPARE = 2,
  HUMANLIKE_GAIT = 3,
  PRONE_BODY = 4,
  SOCCER_GAIT = 5,
  CUSTOM = 6,
  GET_UP = 7,
  WHOLE_BODY_DANCE = 8,
  SHOOT = 9,
  INSIDE_FOOT = 10,
  GOALIE = 11,
  WBC_GAIT = 12,
  LION_DANCE_PREPARE_POSE = 13,
  VISUAL_KICK_V1 = 14,
};

enum class Action : int32_t {
  UNKNOWN = 0,
  HAND_SHAKE = 1,
  HAND_WAVE = 2,
  HAND_CONTROL = 3,
  DANCE_NEW_YEAR = 4,
  DANCE_NEZHA = 5,
  DANCE_TOWARDS_FUTURE = 6,
  GESTURE_DABBING = 7,
  GESTURE_ULTRAMAN = 8,
  GESTURE_RESPECT = 9,
  GESTURE_CHEER = 10,
  GESTURE_LUCKY_CAT = 11,
  GESTURE_BOXING = 12,
  ZERO_TORQUE_DRAG = 13,
  RECORD_TRAJ = 14,
  RUN_RECORDED_TRAJ = 15,
};

// The Action of a raw code, or nothing for a code the table does not know.
constexpr std::optional<Action> action_from_code(int32_t code) {
  if (code < 0 || code > static_cast<int32_t>(Action::RUN_RECORDED_TRAJ)) return std::nullopt;
  return static_cast<Action>(code);
}

}  // namespace corvane_sdk::types
