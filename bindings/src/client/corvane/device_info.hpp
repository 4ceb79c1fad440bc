// DeviceInfo: the raw JSON reply of a device query with the kind of query that produced it. Only
// the queries make instances; Python cannot construct one. The body is converted to Python
// objects afresh on every read, so callers may change what they get without touching the reply.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <string>

#include "bindings/src/client/corvane/motion_enums.hpp"
#include "bindings/src/lib/py/value_fields.hpp"
#include "sdk/src/json/writer.hpp"
#include "sdk/src/types/device_info.hpp"

namespace corvane_sdk_bindings::client::corvane {

namespace types = corvane_sdk::types;

struct PyDeviceInfo : py::Value<PyDeviceInfo, types::DeviceInfo> {
  using R = types::DeviceInfo;
  static constexpr const char* name = "DeviceInfo";
  static constexpr bool constructor = false;
  // The kind as its number and the body as compact JSON, keys in ascending order.
  static constexpr bool text_form = true;
  using fields = py::OwnFields<
      py::F<&R::kind, py::Key<"kind">, py::Via<PyDeviceInfoKind>>,
      py::F<&R::body, py::Key<"body">, py::TextBy<[](const corvane_sdk::json::JsonValue& body) {
        return corvane_sdk::json::to_string(body);
      }>>>;
};

}  // namespace corvane_sdk_bindings::client::corvane
