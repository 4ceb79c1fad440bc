// Custom models and trained trajectories. The texts of these classes elide what would be long
// (gain lists, parameter sets, the nested model) and show only the paths.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/client/corvane/motion_enums.hpp"
#include "bindings/src/lib/py/value_fields.hpp"
#include "sdk/src/types/custom_model.hpp"

namespace corvane_sdk_bindings::client::corvane {

namespace types = corvane_sdk::types;

// Gains are doubles: elements go through the float conversion without narrowing.
struct PyCustomModelParams : py::Value<PyCustomModelParams, types::CustomModelParams> {
  static constexpr const char* name = "CustomModelParams";
  static std::string text(const Record&) { return "CustomModelParams(...)"; }
  using fields = py::Fields<>;
};

struct PyCustomModel : py::Value<PyCustomModel, types::CustomModel> {
  using R = types::CustomModel;
  static constexpr const char* name = "CustomModel";
  static constexpr bool text_form = true;
  using fields = py::Fields<py::F<&R::params, py::Via<PyCustomModelParams>, py::Elided>,
                            py::F<&R::joint_order, py::Via<PyJointOrder>, py::NoText>>;
};

struct PyCustomTrainedTraj : py::Value<PyCustomTrainedTraj, types::CustomTrainedTraj> {
  using R = types::CustomTrainedTraj;
  static constexpr const char* name = "CustomTrainedTraj";
  static constexpr bool text_form = true;
  using fields = py::Fields<py::F<&R::model, py::Via<PyCustomModel>, py::Elided>>;
};

}  // namespace corvane_sdk_bindings::client::corvane
