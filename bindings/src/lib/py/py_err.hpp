// A Python exception held as a value. The binding layer returns std::expected<T, PyErr> from
// every fallible step, like the SDK does with its own errors; only the functions that the
// interpreter calls turn a PyErr back into the pending exception (`raise`) and return their
// failure marker.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <expected>
#include <string>
#include <string_view>

#include "bindings/src/lib/py/ref.hpp"

namespace corvane_sdk_bindings::py {

class PyErr {
 public:
  // Takes the pending exception off the current thread, normalised. With none pending (a C-API
  // function broke its contract) the result is a SystemError rather than an empty error.
  static PyErr fetch();
  // A new exception of `type` with the single argument `message`.
  static PyErr make(PyObject* type, std::string_view message);

  // Makes this the pending exception of the current thread.
  void restore() &&;

  // The exception instance (borrowed).
  PyObject* value() const { return value_.get(); }
  // True when the exception is an instance of `type` or of a subclass.
  bool matches(PyObject* type) const;
  // str() of the exception, for wrapping its text in another message.
  std::string message() const;

 private:
  Ref type_, value_, traceback_;
};

template <class T>
using PyResult = std::expected<T, PyErr>;

// The failure of the C-API call just made: fetches the pending exception.
inline std::unexpected<PyErr> fetch_error() {
  return std::unexpected(PyErr::fetch());
}

// Ends a function that the interpreter called: sets `error` and returns nullptr.
inline PyObject* raise(PyErr error) {
  std::move(error).restore();
  return nullptr;
}

// Ends a function that the interpreter called with a made object or its error.
inline PyObject* release_or_raise(PyResult<Ref> made) {
  return made ? made->release() : raise(std::move(made.error()));
}

PyErr type_error(std::string_view message);
PyErr value_error(std::string_view message);
PyErr overflow_error(std::string_view message);

// Text of a str object as UTF-8 (lossy for lone surrogates); empty for non-str.
std::string utf8(PyObject* text);

}  // namespace corvane_sdk_bindings::py
