// The entry of a single-phase extension module and the add-a-name operation.
//
// The entry creates the module once per process: a second import (also after the module was
// removed from sys.modules) returns the same object without running the body again; an import
// from any interpreter other than the first one fails with ImportError, and so does an import
// after that interpreter was finalized (by an embedding program that initializes Python again);
// a failed body leaves nothing behind, and the next import attempt runs the body again on a new
// module object.
// The module definition must have m_size 0, not -1: with -1 the interpreter would copy the first
// module's namespace into a new object on re-import instead of calling the entry.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <atomic>
#include <cstdint>

#include "bindings/src/lib/py/guard.hpp"
#include "bindings/src/lib/py/py_err.hpp"

namespace corvane_sdk_bindings::py {

class ModuleEntry {
 public:
  using Body = PyResult<void> (*)(PyObject* module);
  constexpr ModuleEntry(PyModuleDef* def, Body body) : def_(def), body_(body) {}

  // The body of PyInit_<name>: a new reference to the module, or nullptr with the error set. A
  // C++ exception out of the body fails the import like a failed body (guard.hpp); the unwinding
  // of a thread that the interpreter ends passes through.
  CATCHES_FORCED_UNWIND PyObject* enter();

 private:
  PyModuleDef* def_;
  Body body_;
  std::atomic<int64_t> interpreter_{-1};
  PyObject* module_ = nullptr;  // set once by the first successful import, never released
};

// Appends `name` to the module's __all__ (created as an empty list when missing), then binds
// `value` (borrowed) under `name`.
PyResult<void> add_name(PyObject* module, const char* name, PyObject* value);

// Adds a class of the layer (Enum, Value or a client class) under its Python name, creating the
// class object at its first use.
template <class B>
PyResult<void> add_class(PyObject* module) {
  auto type = B::type();
  if (!type) return std::unexpected(std::move(type.error()));
  return add_name(module, B::name, reinterpret_cast<PyObject*>(*type));
}

// Adds the classes in the order given, which is their order in __all__; the first failure ends it.
template <class... Classes>
PyResult<void> add_classes(PyObject* module) {
  PyResult<void> result;
  (void)((result = add_class<Classes>(module)) && ...);
  return result;
}

}  // namespace corvane_sdk_bindings::py
