// Gripper and dexterous-finger parameters. GripperMotionParameter and DexterousFingerParameter go
// to the locomotion service inside JSON bodies (as JsonValue objects, keys sorted) and pass every
// 32-bit value through unchecked. GripperCommand never travels as JSON: the motion client
// publishes it as a gripper-control sample.
#pragma once

#include <cstdint>

#include "sdk/src/json/record.hpp"
#include "sdk/src/types/motion_enums.hpp"

namespace corvane_sdk::types {

struct GripperMotionParameter {
  int32_t position = 0;
  int32_t force = 0;
  int32_t speed = 0;
  static constexpr auto json_record() {
    using R = GripperMotionParameter;
    return json::record("GripperMotionParameter", json::field("position", &R::position),
                        json::field("force", &R::force), json::field("speed", &R::speed));
  }
};

// One finger of a dexterous hand; `seq` says which finger.
struct DexterousFingerParameter {
  int32_t seq = 0;
  int32_t angle = 0;
  int32_t force = 0;
  int32_t speed = 0;
  static constexpr auto json_record() {
    using R = DexterousFingerParameter;
    return json::record("DexterousFingerParameter", json::field("seq", &R::seq),
                        json::field("angle", &R::angle), json::field("force", &R::force),
                        json::field("speed", &R::speed));
  }
};

}  // namespace corvane_sdk::types

namespace corvane_sdk::client::loco {

// One gripper command. `motion_param` is read according to `mode`: the target position in
// position mode (0 fully open, 1000 fully closed), the grasp force in force mode.
struct GripperCommand {
  static constexpr uint16_t kDefaultSpeed = 500;
  static constexpr uint16_t kOpenPosition = 0;
  static constexpr uint16_t kClosedPosition = 1000;
  static constexpr uint16_t kMinGraspForce = 50;
  static constexpr uint16_t kMaxGraspForce = 1000;

  types::Hand hand = types::Hand::LEFT;
  types::GripperMode mode = types::GripperMode::POSITION;
  uint16_t motion_param = 0;
  uint16_t speed = kDefaultSpeed;

  static GripperCommand open(types::Hand hand);
  static GripperCommand close(types::Hand hand);
  // Force mode with the force kept within 50 to 1000, so that a grasp neither slips nor crushes.
  static GripperCommand grasp(types::Hand hand, uint16_t force);
};

}  // namespace corvane_sdk::client::loco
