#include "bindings/src/lib/py/extract.hpp"

#include <algorithm>
#include <cstring>

namespace corvane_sdk_bindings::py {
namespace detail {

PyErr cannot_convert(PyObject* object, std::string_view target) {
  Ref name = Ref::steal(PyType_GetName(Py_TYPE(object)));
  if (!name) return PyErr::fetch();
  return type_error("'" + utf8(name.get()) + "' object cannot be converted to '" +
                    std::string(target) + "'");
}

PyErr out_of_range() {
  return overflow_error("out of range integral type conversion attempted");
}

PyResult<double> to_double(PyObject* object) {
  if (PyFloat_CheckExact(object)) return PyFloat_AS_DOUBLE(object);
  double d = PyFloat_AsDouble(object);
  if (d == -1.0 && PyErr_Occurred()) return fetch_error();
  return d;
}

PyResult<long> to_long(PyObject* object) {
  Ref index = Ref::steal(PyNumber_Index(object));
  if (!index) return fetch_error();
  long v = PyLong_AsLong(index.get());
  if (v == -1 && PyErr_Occurred()) return fetch_error();
  return v;
}

PyResult<unsigned long long> to_u64(PyObject* object) {
  Ref index = Ref::steal(PyNumber_Index(object));
  if (!index) return fetch_error();
  int overflow = 0;
  long long v = PyLong_AsLongLongAndOverflow(index.get(), &overflow);
  if (v == -1 && PyErr_Occurred()) return fetch_error();
  if (overflow < 0 || (overflow == 0 && v < 0)) return std::unexpected(out_of_range());
  if (overflow == 0) return static_cast<unsigned long long>(v);
  unsigned long long u = PyLong_AsUnsignedLongLong(index.get());
  if (u == static_cast<unsigned long long>(-1) && PyErr_Occurred()) return fetch_error();
  return u;
}

// NumPy's boolean scalar, recognised by its type name so that numpy is never imported here:
// "numpy.bool_" in NumPy 1, "numpy.bool" from NumPy 2 on.
bool is_numpy_bool(PyObject* object) {
  const char* name = Py_TYPE(object)->tp_name;
  return std::strcmp(name, "numpy.bool_") == 0 || std::strcmp(name, "numpy.bool") == 0;
}

PyErr wrap_arg_error(const char* name, PyErr error) {
  if (!error.matches(PyExc_TypeError)) return error;
  PyErr wrapped = type_error("argument '" + std::string(name) + "': " + error.message());
  // SetCause steals the reference it is given.
  PyException_SetCause(wrapped.value(), Py_NewRef(error.value()));
  return wrapped;
}

namespace {

// collections.abc.Sequence, imported at its first use and kept for the process.
PyResult<PyObject*> sequence_abc() {
  static PyObject* abc = nullptr;
  if (abc == nullptr) {
    Ref module = Ref::steal(PyImport_ImportModule("collections.abc"));
    if (!module) return fetch_error();
    abc = PyObject_GetAttrString(module.get(), "Sequence");
    if (abc == nullptr) return fetch_error();
  }
  return abc;
}

// Room reserved up front at most; longer sequences grow as they are read.
constexpr Py_ssize_t kMaxReserved = 4096;

}  // namespace

PyResult<size_t> sequence_hint(PyObject* object) {
  if (PyUnicode_Check(object)) return std::unexpected(type_error("Can't extract `str` to `Vec`"));
  if (!PyList_Check(object) && !PyTuple_Check(object)) {
    auto abc = sequence_abc();
    if (!abc) return std::unexpected(std::move(abc.error()));
    int is_sequence = PyObject_IsInstance(object, *abc);
    if (is_sequence < 0) return fetch_error();
    if (is_sequence == 0) return std::unexpected(cannot_convert(object, "Sequence"));
  }
  Py_ssize_t hint = PySequence_Size(object);
  if (hint < 0) {
    PyErr_Clear();  // a length that cannot be read (negative, raising) is no hint at all
    return 0;
  }
  return size_t(std::min(hint, kMaxReserved));
}

}  // namespace detail

PyResult<std::vector<uint8_t>> From<Bytes>::extract(PyObject* object) {
  // The buffer of a bytes or bytearray object is copied whole; going item by item would make a
  // Python integer per byte.
  if (PyBytes_Check(object)) {
    const auto* data = reinterpret_cast<const uint8_t*>(PyBytes_AS_STRING(object));
    return std::vector<uint8_t>(data, data + PyBytes_GET_SIZE(object));
  }
  if (PyByteArray_Check(object)) {
    const auto* data = reinterpret_cast<const uint8_t*>(PyByteArray_AS_STRING(object));
    return std::vector<uint8_t>(data, data + PyByteArray_GET_SIZE(object));
  }
  return From<std::vector<uint8_t>>::extract(object);
}

PyResult<bool> From<bool>::extract(PyObject* object) {
  if (object == Py_True) return true;
  if (object == Py_False) return false;
  if (detail::is_numpy_bool(object)) {
    int truth = PyObject_IsTrue(object);
    if (truth < 0) return fetch_error();
    return truth == 1;
  }
  return std::unexpected(detail::cannot_convert(object, "bool"));
}

PyResult<std::string> From<std::string>::extract(PyObject* object) {
  if (!PyUnicode_Check(object)) return std::unexpected(detail::cannot_convert(object, "str"));
  Py_ssize_t size = 0;
  const char* text = PyUnicode_AsUTF8AndSize(object, &size);
  if (text == nullptr) return fetch_error();
  return std::string(text, size_t(size));
}

}  // namespace corvane_sdk_bindings::py
