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
//
// One unwinding is not an error and passes through untouched: a daemon thread that asks for the
// interpreter lock again after the interpreter began to finalize (inside a call, whenever Python
// code runs: an argument's __index__ or __getitem__, a __del__ run by a garbage collection, the
// unraisable hook) is ended by the interpreter with pthread_exit, which unwinds its stack with
// abi::__forced_unwind. Caught and not rethrown, or met by a noexcept frame, it aborts the whole
// process; let through, the thread just ends, as a pure Python daemon thread does. So every
// barrier rethrows it before its catch (...), and no function on a path where Python code can run
// during a call is noexcept. While it unwinds, the thread does not hold the interpreter lock:
// whatever Python objects its frames held are left as they are (lock_holder.hpp).
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <cxxabi.h>

#include <type_traits>

#include "bindings/src/lib/py/lock_holder.hpp"

// On a function whose handler catches abi::__forced_unwind: that unwinding carries no exception
// object, so the handler's reference is bound to a null pointer, which UBSan would report.
#define CATCHES_FORCED_UNWIND [[gnu::no_sanitize("null")]]

namespace corvane_sdk_bindings::py {
namespace detail {

// Sets the pending Python exception for the C++ exception being handled; call it only from inside
// a catch block that has let abi::__forced_unwind through.
CATCHES_FORCED_UNWIND void raise_current_exception();

// Reports the pending exception as unraisable: for functions that have no way to fail.
void report_unraisable();

template <auto F>
struct Guard;

template <class R, class... A, R (*F)(A...)>
struct Guard<F> {
  CATCHES_FORCED_UNWIND static R call(A... args) {
    note_entry();
    try {
      return F(args...);
    } catch (abi::__forced_unwind&) {
      throw;  // the interpreter ends this thread: see above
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

// A noexcept function would abort the process when the interpreter ends its thread inside it.
template <class R, class... A, R (*F)(A...) noexcept>
struct Guard<F> {
  static_assert(sizeof(R*) == 0,
                "a function handed to the interpreter must not be noexcept (see above)");
};

}  // namespace detail

template <auto F>
inline constexpr auto guarded = &detail::Guard<F>::call;

}  // namespace corvane_sdk_bindings::py
