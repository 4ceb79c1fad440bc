// Method table entries. Methods with parameters use the vectorcall form
// (METH_FASTCALL | METH_KEYWORDS) and match their arguments with args.hpp; methods without
// parameters are METH_NOARGS, so the interpreter itself refuses arguments. `doc` is the text
// signature, "name($self, a, b)\n--\n\n" for methods and "name(a, b)\n--\n\n" for static ones.
// Every entry runs its function behind the exception barrier (guard.hpp).
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/py/guard.hpp"

namespace corvane_sdk_bindings::py {

using FastMethod = PyObject* (*)(PyObject*, PyObject* const*, Py_ssize_t, PyObject*);

namespace detail {
inline PyCFunction as_cfunction(FastMethod f) {
  // The interpreter calls through the PyCFunction type and casts back by the flags.
  return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(f));
}
}  // namespace detail

template <FastMethod F>
PyMethodDef method(const char* name, const char* doc) {
  return {name, detail::as_cfunction(guarded<F>), METH_FASTCALL | METH_KEYWORDS, doc};
}

template <FastMethod F>
PyMethodDef static_method(const char* name, const char* doc) {
  return {name, detail::as_cfunction(guarded<F>), METH_FASTCALL | METH_KEYWORDS | METH_STATIC, doc};
}

template <PyCFunction F>
PyMethodDef method_noargs(const char* name, const char* doc) {
  return {name, guarded<F>, METH_NOARGS, doc};
}

// `doc` is "name()\n--\n\n"; the function is called with nullptr for both arguments.
template <PyCFunction F>
PyMethodDef static_method_noargs(const char* name, const char* doc) {
  return {name, guarded<F>, METH_NOARGS | METH_STATIC, doc};
}

}  // namespace corvane_sdk_bindings::py
