#include "bindings/src/lib/py/class_type.hpp"

#include <deque>
#include <string>
#include <vector>

namespace corvane_sdk_bindings::py {
namespace {

// The interpreter keeps pointing at the qualified name that a spec gives it, so the names live
// as long as the classes, that is until the process ends.
const char* lasting_qualified_name(const char* name) {
  static std::deque<std::string> names;
  names.push_back(std::string(kModuleName) + "." + name);
  return names.back().c_str();
}

}  // namespace

PyResult<PyTypeObject*> create_type(const TypeSpec& spec) {
  std::vector<PyType_Slot> slots;
  auto add = [&](int slot, auto* fn) {
    if (fn != nullptr) slots.push_back({slot, reinterpret_cast<void*>(fn)});
  };
  add(Py_tp_dealloc, spec.dealloc);
  add(Py_tp_new, spec.new_);
  add(Py_tp_repr, spec.repr);
  add(Py_tp_richcompare, spec.richcompare);
  add(Py_nb_int, spec.nb_int);
  if (spec.methods != nullptr) slots.push_back({Py_tp_methods, spec.methods});
  if (spec.getset != nullptr) slots.push_back({Py_tp_getset, spec.getset});
  if (spec.new_ != nullptr && spec.doc != nullptr) {
    slots.push_back({Py_tp_doc, const_cast<char*>(spec.doc)});
  }
  slots.push_back({0, nullptr});

  unsigned int flags = Py_TPFLAGS_DEFAULT;
  if (spec.new_ == nullptr) flags |= Py_TPFLAGS_DISALLOW_INSTANTIATION;
  PyType_Spec type_spec{lasting_qualified_name(spec.name), int(spec.basicsize), 0, flags,
                        slots.data()};
  PyObject* type = PyType_FromSpec(&type_spec);
  if (type == nullptr) return fetch_error();
  return reinterpret_cast<PyTypeObject*>(type);
}

void free_instance(PyObject* self) {
  PyTypeObject* type = Py_TYPE(self);
  type->tp_free(self);
  Py_DECREF(type);
}

}  // namespace corvane_sdk_bindings::py
