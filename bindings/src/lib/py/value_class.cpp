/*
 * Builds the AttributeError that set_field raises when a property is deleted.
 */
#include "bindings/src/lib/py/value_class.hpp"

namespace corvane_sdk_bindings::py::detail {

PyErr cannot_delete() {
  return PyErr::make(PyExc_AttributeError, "can't delete attribute");
}

}  // namespace corvane_sdk_bindings::py::detail
