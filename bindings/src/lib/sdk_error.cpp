/*
 * Holds the module's exception type in one global, created on first request unless
 * adopt_sdk_error_type installed another, and turns SDK errors into exceptions of that type.
 */
#include "bindings/src/lib/sdk_error.hpp"

#include <utility>

namespace corvane_sdk_bindings {
namespace {
PyObject* g_sdk_error = nullptr;  // guarded by the interpreter lock
}

py::PyResult<PyObject*> sdk_error_type() {
  if (g_sdk_error == nullptr) {
    g_sdk_error =
        PyErr_NewException("corvane_sdk_bindings.CorvaneSdkError", PyExc_Exception, nullptr);
    if (g_sdk_error == nullptr) return py::fetch_error();
  }
  return g_sdk_error;
}

void adopt_sdk_error_type(PyObject* type) {
  Py_XDECREF(g_sdk_error);
  g_sdk_error = Py_NewRef(type);
}

py::PyErr to_py_err(corvane_sdk::CorvaneError error) {
  // The text is copied out first; the error itself is then moved into a scope and destroyed before
  // the exception type is looked up.
  std::string text = error.display();
  { [[maybe_unused]] auto released = std::move(error); }
  auto type = sdk_error_type();
  if (!type) return type.error();
  return py::PyErr::make(*type, text);
}

}  // namespace corvane_sdk_bindings
