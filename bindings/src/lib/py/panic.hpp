// The panic exception: what a call raises when it is aborted rather than failed (the runtime
// cannot be created, a client object is used on a thread that did not create it). It derives
// from BaseException, so `except Exception` in user code does not swallow it. It is not added to
// the module's namespace: programs are not meant to handle it.
#pragma once

#include <string_view>

#include "bindings/src/lib/py/py_err.hpp"

namespace corvane_sdk_bindings::py {

// The exception type, created at first use and kept for the life of the process.
PyResult<PyObject*> panic_exception_type();

// A panic exception carrying `message`.
PyErr panic(std::string_view message);

}  // namespace corvane_sdk_bindings::py
