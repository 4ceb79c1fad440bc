// Conversion of C++ values into new Python objects: numbers, bool, text, lists and optionals.
// Each returns a new reference, or nullptr with the Python error set (the form that getters and
// methods hand back to the interpreter).
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <concepts>
#include <optional>
#include <string>
#include <vector>

namespace corvane_sdk_bindings::py {

inline PyObject* to_python(bool v) {
  return PyBool_FromLong(v ? 1 : 0);
}
// A 32-bit float is widened exactly: Position(0.1, 0, 0).x reads as 0.10000000149011612.
inline PyObject* to_python(float v) {
  return PyFloat_FromDouble(double(v));
}
inline PyObject* to_python(double v) {
  return PyFloat_FromDouble(v);
}

template <std::integral T>
requires(!std::same_as<T, bool>) PyObject* to_python(T v) {
  if constexpr (std::is_signed_v<T>) {
    return PyLong_FromLongLong(static_cast<long long>(v));
  } else {
    return PyLong_FromUnsignedLongLong(static_cast<unsigned long long>(v));
  }
}

inline PyObject* to_python(const std::string& v) {
  return PyUnicode_FromStringAndSize(v.data(), Py_ssize_t(v.size()));
}

template <class T>
PyObject* to_python(const std::optional<T>& v) {
  if (!v) Py_RETURN_NONE;
  return to_python(*v);
}

// A new list of `n` items, item(i) each giving a new reference or nullptr with the error set.
template <class Item>
PyObject* new_list(size_t n, Item&& item) {
  PyObject* list = PyList_New(Py_ssize_t(n));
  if (list == nullptr) return nullptr;
  for (size_t i = 0; i < n; ++i) {
    PyObject* made = item(i);
    if (made == nullptr) {
      Py_DECREF(list);
      return nullptr;
    }
    PyList_SET_ITEM(list, Py_ssize_t(i), made);
  }
  return list;
}

template <class T>
PyObject* to_python(const std::vector<T>& items) {
  return new_list(items.size(), [&](size_t i) { return to_python(items[i]); });
}

}  // namespace corvane_sdk_bindings::py
