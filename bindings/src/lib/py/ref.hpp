// An owned (strong) reference to a Python object, released when the holder goes away. Every
// operation needs the interpreter lock, so a Ref must never outlive the interpreter: keep none in
// static storage.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <utility>

namespace corvane_sdk_bindings::py {

class Ref {
 public:
  Ref() = default;
  // Takes over a new reference (nullptr allowed).
  static Ref steal(PyObject* object) {
    Ref r;
    r.object_ = object;
    return r;
  }
  // Adds a reference to a borrowed object.
  static Ref borrow(PyObject* object) {
    Py_XINCREF(object);
    return steal(object);
  }

  Ref(const Ref& other) : object_(other.object_) { Py_XINCREF(object_); }
  Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }
  ~Ref() { Py_XDECREF(object_); }

  PyObject* get() const { return object_; }
  // Hands the reference to the caller (for returning to the interpreter).
  PyObject* release() { return std::exchange(object_, nullptr); }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  PyObject* object_ = nullptr;
};

}  // namespace corvane_sdk_bindings::py
