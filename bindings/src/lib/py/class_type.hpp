// Creation of the module's class objects. Every class is a heap type made from a spec: it reports
// "corvane_sdk_bindings" as its module, cannot be subclassed, has no instance __dict__ and no weak
// references, and is an ordinary mutable class object. A class that Python may construct carries
// only its text signature as documentation ("Position(x, y, z)\n--\n\n"), so `__text_signature__`
// is "(x, y, z)" and `__doc__` is empty; a class without a constructor carries none and cannot
// be called.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/py/py_err.hpp"

namespace corvane_sdk_bindings::py {

inline constexpr const char kModuleName[] = "corvane_sdk_bindings";

// Everything that differs between classes; unused slots stay nullptr. Every function given here is
// called by the interpreter, so it must already stand behind the exception barrier (guard.hpp).
struct TypeSpec {
  const char* name = nullptr;  // the Python name, "Position"
  const char* doc = nullptr;   // "Position(x, y, z)\n--\n\n" when `new_` is set
  Py_ssize_t basicsize = 0;
  destructor dealloc = nullptr;
  newfunc new_ = nullptr;  // nullptr: calling the class raises TypeError
  PyMethodDef* methods = nullptr;
  PyGetSetDef* getset = nullptr;
  reprfunc repr = nullptr;
  richcmpfunc richcompare = nullptr;  // without a hash, defining it makes instances unhashable
  unaryfunc nb_int = nullptr;
};

// Makes a new class object (a new reference) from `spec`.
PyResult<PyTypeObject*> create_type(const TypeSpec& spec);

// Frees an instance of a heap type and drops the reference the instance held on its class.
void free_instance(PyObject* self);

// A class object created once per process, at its first use, and kept until the process ends.
// All access happens under the interpreter lock; a failed creation leaves the cell empty so the
// next use (a later import attempt) tries again.
class TypeCell {
 public:
  template <class Make>
  PyResult<PyTypeObject*> get(Make&& make) {
    if (type_ != nullptr) return type_;
    PyResult<PyTypeObject*> made = make();
    if (!made) return made;
    if (type_ != nullptr) {
      // Creation ran Python code that let another thread finish first: keep the first one.
      Py_DECREF(*made);
      return type_;
    }
    type_ = *made;
    return type_;
  }

 private:
  PyTypeObject* type_ = nullptr;
};

}  // namespace corvane_sdk_bindings::py
