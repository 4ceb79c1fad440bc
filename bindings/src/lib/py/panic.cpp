#include "bindings/src/lib/py/panic.hpp"

namespace corvane_sdk_bindings::py {

PyResult<PyObject*> panic_exception_type() {
  // Created under the interpreter lock; the creation runs no Python code that could let another
  // thread in between the test and the store.
  static PyObject* type = nullptr;
  if (type == nullptr) {
    type = PyErr_NewException("corvane_sdk_bindings.PanicException", PyExc_BaseException, nullptr);
    if (type == nullptr) return fetch_error();
  }
  return type;
}

PyErr panic(std::string_view message) {
  auto type = panic_exception_type();
  if (!type) return type.error();
  return PyErr::make(*type, message);
}

}  // namespace corvane_sdk_bindings::py
