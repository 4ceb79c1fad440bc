// DeviceInfo: the raw JSON reply of a device query with the kind of query that produced it. Only
// the queries make instances; Python cannot construct one. The body is converted to Python
// objects afresh on every read, so callers may change what they get without touching the reply.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <string>

#include "bindings/src/client/corvane/enums.hpp"
#include "bindings/src/lib/json_to_py.hpp"
#include "bindings/src/lib/py/text_form.hpp"
#include "bindings/src/lib/py/value_class.hpp"
#include "sdk/src/json/writer.hpp"
#include "sdk/src/types/device_info.hpp"

namespace corvane_sdk_bindings::client::corvane {

namespace types = corvane_sdk::types;

struct PyDeviceInfo : py::Value<PyDeviceInfo, types::DeviceInfo> {
  using R = types::DeviceInfo;
  static constexpr const char* name = "DeviceInfo";

  static PyObject* get_body(PyObject* self, void*) {
    return py::release_or_raise(json_value_to_py(record(self).body));
  }
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::kind, PyDeviceInfoKind>("kind"),
      {"body", &get_body, nullptr, nullptr, nullptr},
      {},
  };
  // The kind as its number and the body as compact JSON, keys in ascending order.
  static std::string text(const R& r) {
    return py::TextForm(name)
        .field("kind", static_cast<int32_t>(r.kind))
        .raw("body", corvane_sdk::json::to_string(r.body))
        .finish();
  }
};

}  // namespace corvane_sdk_bindings::client::corvane
