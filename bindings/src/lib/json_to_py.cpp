/*
 * Turns an SDK JSON value into Python objects by writing it as text and parsing that text with the
 * json module.
 */
#include "bindings/src/lib/json_to_py.hpp"

#include <string>

#include "sdk/src/json/writer.hpp"

namespace corvane_sdk_bindings {

py::PyResult<py::Ref> json_value_to_py(const corvane_sdk::json::JsonValue& value) {
  py::Ref json = py::Ref::steal(PyImport_ImportModule("json"));
  if (!json) return py::fetch_error();
  std::string text = corvane_sdk::json::to_string(value);
  // "s#" passes the text together with its length.
  py::Ref result = py::Ref::steal(
      PyObject_CallMethod(json.get(), "loads", "s#", text.data(), Py_ssize_t(text.size())));
  if (!result) return py::fetch_error();
  return result;
}

}  // namespace corvane_sdk_bindings
