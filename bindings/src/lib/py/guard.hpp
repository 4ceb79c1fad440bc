// The barrier between C++ exceptions and the interpreter. Every function that the interpreter
// calls (method, constructor, property, slot, module body, deallocation) runs behind it: an
// exception escaping into the interpreter's C frames would end the process, so instead
// std::bad_alloc becomes MemoryError and any other exception the panic exception carrying its
// what() text. The stack is unwound first, so whatever the call held is released and the object
// stays usable for the next call.
//
// The shared layer applies it where functions are handed to the interpreter (py::method and its
// kin, the slots of the value, enumeration and client classes, the properties, the module entry),
// so a declaration never needs to: `py::guarded<&f>` is `f` with the barrier, of the same type.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <type_traits>

namespace corvane_sdk_bindings::py {
namespace detail {

// Sets the pending Python exception for the C++ exception being handled; call it only from inside
// a catch block.
void raise_current_exception() noexcept;

// Reports the pending exception as unraisable: for functions that have no way to fail.
void report_unraisable() noexcept;

template <auto F>
struct Guard;

template <class R, class... A, R (*F)(A...)>
struct Guard<F> {
  static R call(A... args) noexcept {
    try {
      return F(args...);
    } catch (...) {
      raise_current_exception();
      if constexpr (std::is_void_v<R>) {
        report_unraisable();  // deallocation: nobody to hand the error to
      } else if constexpr (std::is_pointer_v<R>) {
        return nullptr;
      } else {
        return R(-1);  // setters, hashes and the like signal failure with -1
      }
    }
  }
};

// A function that cannot throw needs no barrier.
template <class R, class... A, R (*F)(A...) noexcept>
struct Guard<F> {
  static R call(A... args) noexcept { return F(args...); }
};

}  // namespace detail

template <auto F>
inline constexpr auto guarded = &detail::Guard<F>::call;

}  // namespace corvane_sdk_bindings::py
