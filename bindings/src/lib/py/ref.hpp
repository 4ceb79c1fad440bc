// An owned (strong) reference to a Python object, released when the holder goes away. Every
// operation needs the interpreter lock, so a Ref must never outlive the interpreter: keep none in
// static storage.
//
// The one holder without the lock is a daemon thread being ended by the interpreter as it
// finalizes: its references are kept (lock_holder.hpp).
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <utility>

#include "bindings/src/lib/py/lock_holder.hpp"

namespace corvane_sdk_bindings::py {

// Drops a reference, unless the calling thread is being ended without the interpreter lock. A
// release can run Python code (a __del__), which can end the thread as well: assignment is not
// noexcept for that reason. A destructor cannot be otherwise, so a __del__ run by one at the very
// moment the interpreter begins to finalize still ends the process.
inline void release_reference(PyObject* object) {
  if (object != nullptr && may_touch_objects()) Py_DECREF(object);
}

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
  Ref& operator=(Ref other) {
    std::swap(object_, other.object_);
    return *this;
  }
  ~Ref() { release_reference(object_); }

  PyObject* get() const { return object_; }
  // Hands the reference to the caller (for returning to the interpreter).
  PyObject* release() { return std::exchange(object_, nullptr); }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  PyObject* object_ = nullptr;
};

}  // namespace corvane_sdk_bindings::py
