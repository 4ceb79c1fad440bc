/*
 * Holds a Python exception as a value. fetch takes the pending exception off the thread,
 * normalised and with its traceback attached; make sets a new one and fetches it straight back;
 * restore hands all three references back to the interpreter. message and utf8 convert text and
 * clear any error their own conversion raises, so they never leave an exception pending.
 */
#include "bindings/src/lib/py/py_err.hpp"

namespace corvane_sdk_bindings::py {

PyErr PyErr::fetch() {
  PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
  PyErr_Fetch(&type, &value, &traceback);
  if (type == nullptr) {
    // make itself sets an exception before fetching, so this branch is never reached twice.
    return make(PyExc_SystemError, "error return without exception set");
  }
  PyErr_NormalizeException(&type, &value, &traceback);
  // Attached to the instance, the traceback travels with value() when it is chained elsewhere.
  if (traceback != nullptr) PyException_SetTraceback(value, traceback);
  PyErr e;
  e.type_ = Ref::steal(type);
  e.value_ = Ref::steal(value);
  e.traceback_ = Ref::steal(traceback);
  return e;
}

PyErr PyErr::make(PyObject* type, std::string_view message) {
  Ref text = Ref::steal(PyUnicode_FromStringAndSize(message.data(), Py_ssize_t(message.size())));
  // If the text cannot be built, the error from building it is returned instead.
  if (!text) return fetch();
  PyErr_SetObject(type, text.get());
  return fetch();
}

void PyErr::restore() && {
  // Consumes the object: the references move to the interpreter and leave it empty.
  PyErr_Restore(type_.release(), value_.release(), traceback_.release());
}

bool PyErr::matches(PyObject* type) const {
  return PyErr_GivenExceptionMatches(type_.get(), type) != 0;
}

std::string PyErr::message() const {
  Ref text = Ref::steal(PyObject_Str(value_.get()));
  if (!text) {
    PyErr_Clear();
    return "<exception str() failed>";
  }
  return utf8(text.get());
}

PyErr type_error(std::string_view message) {
  return PyErr::make(PyExc_TypeError, message);
}
PyErr value_error(std::string_view message) {
  return PyErr::make(PyExc_ValueError, message);
}
PyErr overflow_error(std::string_view message) {
  return PyErr::make(PyExc_OverflowError, message);
}

std::string utf8(PyObject* text) {
  if (text == nullptr || !PyUnicode_Check(text)) return {};
  // "replace" swaps lone surrogates for a marker, so failure here means the allocation failed.
  Ref bytes = Ref::steal(PyUnicode_AsEncodedString(text, "utf-8", "replace"));
  if (!bytes) {
    PyErr_Clear();
    return {};
  }
  return std::string(PyBytes_AS_STRING(bytes.get()), size_t(PyBytes_GET_SIZE(bytes.get())));
}

}  // namespace corvane_sdk_bindings::py
