// The one place that includes the interpreter's header: it must come before any standard header,
// and every size argument of the C API is Py_ssize_t.
#pragma once

#define PY_SSIZE_T_CLEAN
#include <Python.h>
