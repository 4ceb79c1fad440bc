// The reply classes of the motion queries. Enumerated fields read back as the raw code, exactly
// as the robot sent it; the `_enum` companions give the member for a known code and None (or, for
// a list, leave the code out) for an unknown one, so that newer robots never break a caller.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/client/corvane/motion_enums.hpp"
#include "bindings/src/lib/py/value_fields.hpp"
#include "sdk/src/types/motion_replies.hpp"

namespace corvane_sdk_bindings::client::corvane {

namespace types = corvane_sdk::types;

struct PyGetModeResponse : py::Value<PyGetModeResponse, types::GetModeResponse> {
  using R = types::GetModeResponse;
  static constexpr const char* name = "GetModeResponse";
  static constexpr bool text_form = true;
  using fields = py::Fields<py::F<&R::mode, py::EnumView<PyRobotMode>>>;
};

struct PyGetStatusResponse : py::Value<PyGetStatusResponse, types::GetStatusResponse> {
  using R = types::GetStatusResponse;
  static constexpr const char* name = "GetStatusResponse";
  static constexpr bool text_form = true;
  using fields = py::Fields<py::F<&R::current_mode, py::EnumView<PyRobotMode>>,
                            py::F<&R::current_body_control, py::EnumView<PyBodyControl>>,
                            py::F<&R::current_actions, py::EnumView<PyAction>>>;
};

// `edition` and `region` may be left out, but when given they must be texts (None included).
struct PyGetRobotInfoResponse : py::Value<PyGetRobotInfoResponse, types::GetRobotInfoResponse> {
  using R = types::GetRobotInfoResponse;
  static constexpr const char* name = "GetRobotInfoResponse";
  static constexpr bool text_form = true;
  using fields =
      py::Fields<py::F<&R::edition, py::Default<"...">>, py::F<&R::region, py::Default<"...">>>;
};

struct PyLoadCustomTrainedTrajResponse
    : py::Value<PyLoadCustomTrainedTrajResponse, types::LoadCustomTrainedTrajResponse> {
  static constexpr const char* name = "LoadCustomTrainedTrajResponse";
  static constexpr bool text_form = true;
  using fields = py::Fields<>;
};

}  // namespace corvane_sdk_bindings::client::corvane
