#include "bindings/src/lib/py/guard.hpp"

#include <cxxabi.h>

#include <exception>
#include <new>

#include "bindings/src/lib/py/panic.hpp"

namespace corvane_sdk_bindings::py::detail {

CATCHES_FORCED_UNWIND void raise_current_exception() {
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
  } catch (abi::__forced_unwind&) {
    throw;  // making the panic exception ran Python code, and the interpreter ended the thread
  } catch (...) {
    // Making the panic exception failed in C++ itself; memory is the likely cause.
    PyErr_NoMemory();
  }
}

void report_unraisable() {
  PyErr_WriteUnraisable(nullptr);
}

}  // namespace corvane_sdk_bindings::py::detail
