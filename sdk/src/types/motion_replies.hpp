// The data replies of the locomotion service. Enumerated fields keep the raw code exactly as
// received, known or not, so that a newer robot's codes reach the caller unchanged; only the
// typed views (`current_actions_enum` here, the companion methods in Python) map codes to members.
// Decoding reads an object (unknown keys skipped) or an array of the fields in order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/src/json/record.hpp"
#include "sdk/src/types/motion_enums.hpp"

namespace corvane_sdk::types {

struct GetModeResponse {
  int32_t mode = 0;  // a RobotMode code
  static constexpr auto json_record() {
    return json::record("GetModeResponse", json::field("mode", &GetModeResponse::mode));
  }
};

struct GetStatusResponse {
  int32_t current_mode = 0;              // a RobotMode code
  int32_t current_body_control = 0;      // a BodyControl code
  std::vector<int32_t> current_actions;  // Action codes, in the order received

  // The known actions among `current_actions`, in order; unknown codes are left out and
  // duplicates kept.
  std::vector<Action> current_actions_enum() const;

  static constexpr auto json_record() {
    using R = GetStatusResponse;
    return json::record("GetStatusResponse", json::field("current_mode", &R::current_mode),
                        json::field("current_body_control", &R::current_body_control),
                        json::field("current_actions", &R::current_actions));
  }
};

struct GetRobotInfoResponse {
  std::string name;
  std::string nickname;
  std::string version;
  std::string model;
  std::string serial_number;
  std::string edition;  // empty when the robot does not send it
  std::string region;   // empty when the robot does not send it
  static constexpr auto json_record() {
    using R = GetRobotInfoResponse;
    return json::record("GetRobotInfoResponse", json::field("name", &R::name),
                        json::field("nickname", &R::nickname), json::field("version", &R::version),
                        json::field("model", &R::model),
                        json::field("serial_number", &R::serial_number),
                        json::field("edition", &R::edition, json::kDefaulted),
                        json::field("region", &R::region, json::kDefaulted));
  }
};

struct LoadCustomTrainedTrajResponse {
  std::string tid;  // what the activate and unload commands take
  static constexpr auto json_record() {
    return json::record("LoadCustomTrainedTrajResponse",
                        json::field("tid", &LoadCustomTrainedTrajResponse::tid));
  }
};

}  // namespace corvane_sdk::types
