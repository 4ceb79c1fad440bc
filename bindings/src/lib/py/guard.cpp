#include "bindings/src/lib/py/guard.hpp"

#include <exception>
#include <new>

#include "bindings/src/lib/py/panic.hpp"

namespace corvane_sdk_bindings::py::detail {

void raise_current_exception() noexcept {
  try {
    try {
      throw;
    } catch (const std::bad_alloc&) {
      PyErr_NoMemory();
    } catch (const std::exception& e) {
      raise(panic(e.what()));
    } catch (...) {
      raise(panic("a C++ exception of unknown type"));
    }
  } catch (...) {
    // Making the panic exception failed in C++ itself; memory is the likely cause.
    PyErr_NoMemory();
  }
}

void report_unraisable() noexcept {
  PyErr_WriteUnraisable(nullptr);
}

}  // namespace corvane_sdk_bindings::py::detail
