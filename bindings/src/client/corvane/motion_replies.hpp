// The reply classes of the motion queries. Enumerated fields read back as the raw code, exactly
// as the robot sent it; the `_enum` companions give the member for a known code and None (or, for
// a list, leave the code out) for an unknown one, so that newer robots never break a caller.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <string>
#include <vector>

#include "bindings/src/client/corvane/enums.hpp"
#include "bindings/src/lib/py/args.hpp"
#include "bindings/src/lib/py/methods.hpp"
#include "bindings/src/lib/py/text_form.hpp"
#include "bindings/src/lib/py/value_class.hpp"
#include "sdk/src/types/motion_replies.hpp"

namespace corvane_sdk_bindings::client::corvane {

namespace types = corvane_sdk::types;

struct PyGetModeResponse : py::Value<PyGetModeResponse, types::GetModeResponse> {
  using R = types::GetModeResponse;
  static constexpr const char* name = "GetModeResponse";
  static constexpr const char* doc = "GetModeResponse(mode)\n--\n\n";
  static constexpr auto kNew = py::signature("GetModeResponse.__new__()", py::required("mode"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v = py::parse<int32_t>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    return py::release_or_raise(wrap({std::get<0>(*v)}));
  }
  static PyObject* mode_enum(PyObject* self, PyObject*) {
    return py::release_or_raise(PyRobotMode::member_or_none(record(self).mode));
  }
  static inline PyGetSetDef getset[] = {py::readonly<&R::mode>("mode"), {}};
  static inline PyMethodDef methods[] = {
      py::method_noargs<&mode_enum>("mode_enum", "mode_enum($self)\n--\n\n"),
      {},
  };
  static std::string text(const R& r) { return py::TextForm(name).field("mode", r.mode).finish(); }
};

struct PyGetStatusResponse : py::Value<PyGetStatusResponse, types::GetStatusResponse> {
  using R = types::GetStatusResponse;
  static constexpr const char* name = "GetStatusResponse";
  static constexpr const char* doc =
      "GetStatusResponse(current_mode, current_body_control, current_actions)\n--\n\n";
  static constexpr auto kNew =
      py::signature("GetStatusResponse.__new__()", py::required("current_mode"),
                    py::required("current_body_control"), py::required("current_actions"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v = py::parse<int32_t, int32_t, std::vector<int32_t>>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto& [mode, body_control, actions] = *v;
    return py::release_or_raise(wrap({mode, body_control, std::move(actions)}));
  }
  static PyObject* current_mode_enum(PyObject* self, PyObject*) {
    return py::release_or_raise(PyRobotMode::member_or_none(record(self).current_mode));
  }
  static PyObject* current_body_control_enum(PyObject* self, PyObject*) {
    return py::release_or_raise(PyBodyControl::member_or_none(record(self).current_body_control));
  }
  static PyObject* current_actions_enum(PyObject* self, PyObject*) {
    std::vector<types::Action> actions = record(self).current_actions_enum();
    std::vector<int32_t> codes(actions.size());
    for (size_t i = 0; i < actions.size(); ++i)
      codes[i] = static_cast<int32_t>(actions[i]);
    return py::release_or_raise(PyAction::members_of(codes));
  }
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::current_mode>("current_mode"),
      py::readonly<&R::current_body_control>("current_body_control"),
      py::readonly<&R::current_actions>("current_actions"),
      {},
  };
  static inline PyMethodDef methods[] = {
      py::method_noargs<&current_mode_enum>("current_mode_enum",
                                            "current_mode_enum($self)\n--\n\n"),
      py::method_noargs<&current_body_control_enum>("current_body_control_enum",
                                                    "current_body_control_enum($self)\n--\n\n"),
      py::method_noargs<&current_actions_enum>("current_actions_enum",
                                               "current_actions_enum($self)\n--\n\n"),
      {},
  };
  static std::string text(const R& r) {
    return py::TextForm(name)
        .field("current_mode", r.current_mode)
        .field("current_body_control", r.current_body_control)
        .field("current_actions", r.current_actions)
        .finish();
  }
};

struct PyGetRobotInfoResponse : py::Value<PyGetRobotInfoResponse, types::GetRobotInfoResponse> {
  using R = types::GetRobotInfoResponse;
  static constexpr const char* name = "GetRobotInfoResponse";
  static constexpr const char* doc =
      "GetRobotInfoResponse(name, nickname, version, model, serial_number, edition=..., "
      "region=...)\n--\n\n";
  static constexpr auto kNew =
      py::signature("GetRobotInfoResponse.__new__()", py::required("name"),
                    py::required("nickname"), py::required("version"), py::required("model"),
                    py::required("serial_number"), py::optional("edition"), py::optional("region"));
  // `edition` and `region` may be left out, but when given they must be texts (None included).
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    using S = std::string;
    using Opt = py::Omittable<std::string>;
    auto v = py::parse<S, S, S, S, S, Opt, Opt>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    auto& [n, nick, version, model, serial, edition, region] = *v;
    return py::release_or_raise(
        wrap({std::move(n), std::move(nick), std::move(version), std::move(model),
              std::move(serial), std::move(edition).value_or(""), std::move(region).value_or("")}));
  }
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::name>("name"),
      py::readonly<&R::nickname>("nickname"),
      py::readonly<&R::version>("version"),
      py::readonly<&R::model>("model"),
      py::readonly<&R::serial_number>("serial_number"),
      py::readonly<&R::edition>("edition"),
      py::readonly<&R::region>("region"),
      {},
  };
  static std::string text(const R& r) {
    return py::TextForm(name)
        .field("name", r.name)
        .field("nickname", r.nickname)
        .field("version", r.version)
        .field("model", r.model)
        .field("serial_number", r.serial_number)
        .field("edition", r.edition)
        .field("region", r.region)
        .finish();
  }
};

struct PyLoadCustomTrainedTrajResponse
    : py::Value<PyLoadCustomTrainedTrajResponse, types::LoadCustomTrainedTrajResponse> {
  using R = types::LoadCustomTrainedTrajResponse;
  static constexpr const char* name = "LoadCustomTrainedTrajResponse";
  static constexpr const char* doc = "LoadCustomTrainedTrajResponse(tid)\n--\n\n";
  static constexpr auto kNew =
      py::signature("LoadCustomTrainedTrajResponse.__new__()", py::required("tid"));
  static PyObject* new_(PyTypeObject*, PyObject* args, PyObject* kwargs) {
    auto v = py::parse<std::string>(kNew, args, kwargs);
    if (!v) return py::raise(std::move(v.error()));
    return py::release_or_raise(wrap({std::move(std::get<0>(*v))}));
  }
  static inline PyGetSetDef getset[] = {py::readonly<&R::tid>("tid"), {}};
  static std::string text(const R& r) { return py::TextForm(name).field("tid", r.tid).finish(); }
};

}  // namespace corvane_sdk_bindings::client::corvane
