// CorvaneSdkError, the module's one exception type, and to_py_err, which turns an SDK error into
// it. The exception carries the error's display text as its single argument and nothing else.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/py/py_err.hpp"
#include "sdk/src/types/error.hpp"

namespace corvane_sdk_bindings {

// The exception type (borrowed), created at its first use and kept for the life of the process:
// base Exception, no docstring, module "corvane_sdk_bindings".
py::PyResult<PyObject*> sdk_error_type();

// Makes `type` the exception type of this binary instead of creating one. Another extension
// module built from these sources (the test module) adopts the type of the imported
// corvane_sdk_bindings, so its errors are caught by `except corvane_sdk_bindings.CorvaneSdkError`.
void adopt_sdk_error_type(PyObject* type);

// A CorvaneSdkError whose one argument is `error.display()`, ready to be raised.
py::PyErr to_py_err(corvane_sdk::CorvaneError error);

}  // namespace corvane_sdk_bindings
