// Raw JSON replies handed to Python as plain objects (dict, list, str, int, float, bool, None).
#pragma once

#include "bindings/src/lib/py/py_err.hpp"
#include "bindings/src/lib/py/ref.hpp"
#include "sdk/src/json/value.hpp"

namespace corvane_sdk_bindings {

// Writes `value` as compact JSON and returns json.loads of that text: objects become dicts with
// their keys in ascending order. The json module is imported on every call (the interpreter's
// module cache makes that cheap); an error of the import or of loads is returned unchanged.
py::PyResult<py::Ref> json_value_to_py(const corvane_sdk::json::JsonValue& value);

}  // namespace corvane_sdk_bindings
