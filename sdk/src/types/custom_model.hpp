// A trained trajectory and the control model that plays it. The load command sends a
// CustomTrainedTraj as its whole body, written straight from the record: compact, keys in field
// order (unlike the JsonValue bodies, whose keys go out sorted), doubles in their shortest form,
// NaN and infinities as null. Nothing is checked: lists may differ in length or be empty, paths
// may be empty; the paths are paths on the robot and are only passed on.
#pragma once

#include <string>
#include <vector>

#include "sdk/src/json/record.hpp"
#include "sdk/src/types/motion_enums.hpp"

namespace corvane_sdk::types {

struct CustomModelParams {
  std::vector<double> action_scale;
  std::vector<double> kp;
  std::vector<double> kd;
  static constexpr auto json_record() {
    using R = CustomModelParams;
    return json::record("CustomModelParams", json::field("action_scale", &R::action_scale),
                        json::field("kp", &R::kp), json::field("kd", &R::kd));
  }
};

struct CustomModel {
  std::string file_path;
  std::vector<CustomModelParams> params;
  JointOrder joint_order = JointOrder::MUJOCO;
  static constexpr auto json_record() {
    using R = CustomModel;
    return json::record("CustomModel", json::field("file_path", &R::file_path),
                        json::field("params", &R::params),
                        json::field("joint_order", &R::joint_order));
  }
};

struct CustomTrainedTraj {
  std::string traj_file_path;
  CustomModel model;
  static constexpr auto json_record() {
    using R = CustomTrainedTraj;
    return json::record("CustomTrainedTraj", json::field("traj_file_path", &R::traj_file_path),
                        json::field("model", &R::model));
  }
};

}  // namespace corvane_sdk::types
