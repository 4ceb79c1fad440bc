/*
 * Builds the enumeration classes. create_enum_type makes a heap type whose instances hold one
 * int32_t, then sets one newly allocated instance per member as a class attribute. make_enum
 * allocates further instances for replies, and enum_repr turns an instance back into
 * "Class.MEMBER" by looking up its value in the member table.
 */
#include "bindings/src/lib/py/enum_class.hpp"

#include <string>

#include "bindings/src/lib/py/guard.hpp"

namespace corvane_sdk_bindings::py::detail {
namespace {

PyObject* enum_int(PyObject* self) {
  return PyLong_FromLong(reinterpret_cast<EnumObject*>(self)->value);
}

// Equality by value against the same class; everything else is left to the interpreter, which
// then compares identities for ==/!= and raises TypeError for orderings.
PyObject* enum_richcompare(PyObject* a, PyObject* b, int op) {
  // Orderings, and comparisons with any other class (int included), return NotImplemented.
  if ((op != Py_EQ && op != Py_NE) || Py_TYPE(a) != Py_TYPE(b)) Py_RETURN_NOTIMPLEMENTED;
  bool same = reinterpret_cast<EnumObject*>(a)->value == reinterpret_cast<EnumObject*>(b)->value;
  // (op == Py_EQ) == same answers both operators: for equal values, == gives True and != gives
  // False.
  return PyBool_FromLong((op == Py_EQ) == same);
}

}  // namespace

PyResult<Ref> make_enum(PyTypeObject* type, int32_t value) {
  PyObject* object = type->tp_alloc(type, 0);
  if (object == nullptr) return fetch_error();
  reinterpret_cast<EnumObject*>(object)->value = value;
  return Ref::steal(object);
}

PyResult<PyTypeObject*> create_enum_type(const char* name, std::span<const EnumMember> members,
                                         reprfunc repr) {
  TypeSpec spec;
  spec.name = name;
  spec.basicsize = sizeof(EnumObject);
  spec.dealloc = &free_instance;
  spec.repr = repr;
  spec.richcompare = guarded<&enum_richcompare>;
  spec.nb_int = guarded<&enum_int>;
  auto made = create_type(spec);
  if (!made) return made;
  // Owning the class here drops it if a member fails part way.
  Ref type = Ref::steal(reinterpret_cast<PyObject*>(*made));
  for (const auto& member : members) {
    auto instance = make_enum(*made, member.value);
    if (!instance) return std::unexpected(std::move(instance.error()));
    Ref name = Ref::steal(PyUnicode_FromStringAndSize(member.name.data(),
                                                      static_cast<Py_ssize_t>(member.name.size())));
    if (!name) return fetch_error();
    if (PyObject_SetAttr(type.get(), name.get(), instance->get()) < 0) return fetch_error();
  }
  // Hands the class's reference to the caller.
  return reinterpret_cast<PyTypeObject*>(type.release());
}

PyObject* enum_repr(PyObject* self, const char* class_name, std::span<const EnumMember> members) {
  int32_t value = reinterpret_cast<EnumObject*>(self)->value;
  // The first member holding the value names it, so of two members that share a value, the earlier
  // one is printed.
  for (const auto& member : members) {
    if (member.value == value) {
      return PyUnicode_FromString(
          (std::string(class_name) + "." + std::string(member.name)).c_str());
    }
  }
  // Unreachable: instances only ever hold member values.
  return PyUnicode_FromString(
      (std::string(class_name) + "(" + std::to_string(value) + ")").c_str());
}

}  // namespace corvane_sdk_bindings::py::detail
