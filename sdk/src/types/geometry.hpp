// The geometry values of the motion area. Posture (a position and roll/pitch/yaw) is what the
// end-effector commands send; Transform (a position and a quaternion) is what the frame-transform
// query returns. Every field is a 32-bit float and may hold NaN or an infinity: nothing here
// checks ranges.
//
// Sent values go into bodies built as JsonValue, so their keys go out sorted and their floats
// widened to doubles (NaN and infinities as null); received ones are decoded straight from the
// reply text by their record declarations.
#pragma once

#include "sdk/src/json/record.hpp"

namespace corvane_sdk::types {

struct Position {
  float x = 0;
  float y = 0;
  float z = 0;
  static constexpr auto json_record() {
    using R = Position;
    return json::record("Position", json::field("x", &R::x), json::field("y", &R::y),
                        json::field("z", &R::z));
  }
};

struct Orientation {
  float roll = 0;
  float pitch = 0;
  float yaw = 0;
  static constexpr auto json_record() {
    using R = Orientation;
    return json::record("Orientation", json::field("roll", &R::roll),
                        json::field("pitch", &R::pitch), json::field("yaw", &R::yaw));
  }
};

struct Posture {
  Position position;
  Orientation orientation;
  static constexpr auto json_record() {
    using R = Posture;
    return json::record("Posture", json::field("position", &R::position),
                        json::field("orientation", &R::orientation));
  }
};

struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;
  static constexpr auto json_record() {
    using R = Quaternion;
    return json::record("Quaternion", json::field("x", &R::x), json::field("y", &R::y),
                        json::field("z", &R::z), json::field("w", &R::w));
  }
};

struct Transform {
  Position position;
  Quaternion orientation;
  static constexpr auto json_record() {
    using R = Transform;
    return json::record("Transform", json::field("position", &R::position),
                        json::field("orientation", &R::orientation));
  }
};

}  // namespace corvane_sdk::types
