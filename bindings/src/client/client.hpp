// The registration of every class of the module.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/py/py_err.hpp"

namespace corvane_sdk_bindings::client {

// Adds the classes of all client areas to the module in their fixed order; the first failure
// ends it and is returned unchanged (the names added before it stay).
py::PyResult<void> register_classes(PyObject* module);

}  // namespace corvane_sdk_bindings::client
