// Custom models and trained trajectories. The texts of these classes elide what would be long
// (gain lists, parameter sets, the nested model) and show only the paths.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <string>
#include <vector>

#include "bindings/src/client/corvane/enums.hpp"
#include "bindings/src/lib/py/args.hpp"
#include "bindings/src/lib/py/text_form.hpp"
#include "bindings/src/lib/py/value_class.hpp"
#include "sdk/src/types/custom_model.hpp"

namespace corvane_sdk_bindings::client::corvane {

namespace types = corvane_sdk::types;

// Gains are doubles: elements go through the float conversion without narrowing.
struct PyCustomModelParams : py::Value<PyCustomModelParams, types::CustomModelParams> {
  using R = types::CustomModelParams;
  static constexpr const char* name = "CustomModelParams";
  static constexpr const char* doc = "CustomModelParams(action_scale, kp, kd)\n--\n\n";
  static constexpr auto kNew =
      py::signature("CustomModelParams.__new__()", py::required("action_scale"), py::required("kp"),
                    py::required("kd"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    using List = std::vector<double>;
    auto v = py::parse<List, List, List>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto& [action_scale, kp, kd] = *v;
    return py::release_or_raise(wrap({std::move(action_scale), std::move(kp), std::move(kd)}));
  }
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::action_scale>("action_scale"),
      py::readonly<&R::kp>("kp"),
      py::readonly<&R::kd>("kd"),
      {},
  };
  static std::string text(const R&) { return "CustomModelParams(...)"; }
};

struct PyCustomModel : py::Value<PyCustomModel, types::CustomModel> {
  using R = types::CustomModel;
  static constexpr const char* name = "CustomModel";
  static constexpr const char* doc = "CustomModel(file_path, params, joint_order)\n--\n\n";
  static constexpr auto kNew = py::signature("CustomModel.__new__()", py::required("file_path"),
                                             py::required("params"), py::required("joint_order"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v =
        py::parse<std::string, std::vector<PyCustomModelParams>, PyJointOrder>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto& [file_path, params, joint_order] = *v;
    return py::release_or_raise(
        wrap({std::move(file_path), std::move(params), types::JointOrder(joint_order)}));
  }
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::file_path>("file_path"),
      py::readonly<&R::params, PyCustomModelParams>("params"),
      py::readonly<&R::joint_order, PyJointOrder>("joint_order"),
      {},
  };
  static std::string text(const R& r) {
    return py::TextForm(name).field("file_path", r.file_path).raw("params", "...").finish();
  }
};

struct PyCustomTrainedTraj : py::Value<PyCustomTrainedTraj, types::CustomTrainedTraj> {
  using R = types::CustomTrainedTraj;
  static constexpr const char* name = "CustomTrainedTraj";
  static constexpr const char* doc = "CustomTrainedTraj(traj_file_path, model)\n--\n\n";
  static constexpr auto kNew = py::signature("CustomTrainedTraj.__new__()",
                                             py::required("traj_file_path"), py::required("model"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v = py::parse<std::string, PyCustomModel>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto& [traj_file_path, model] = *v;
    return py::release_or_raise(wrap({std::move(traj_file_path), std::move(model)}));
  }
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::traj_file_path>("traj_file_path"),
      py::readonly<&R::model, PyCustomModel>("model"),
      {},
  };
  static std::string text(const R& r) {
    return py::TextForm(name)
        .field("traj_file_path", r.traj_file_path)
        .raw("model", "...")
        .finish();
  }
};

}  // namespace corvane_sdk_bindings::client::corvane
