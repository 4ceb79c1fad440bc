// Whether the calling thread may touch Python objects, in a form that stays right while the
// interpreter finalizes and after it is gone, when the interpreter's own answer (PyGILState_Check)
// does not: it compares only addresses, never reading through them.
//
// The one thread that can run our code without the interpreter lock is a daemon thread that the
// interpreter ends while it finalizes: it asked for the lock again inside a call (whenever Python
// code runs there) and is unwound through the call by pthread_exit (guard.hpp). Whatever Python
// objects its frames hold are then left as they are, as those of its Python frames are: releasing
// one without the lock could free it under the thread that is finalizing, or after the
// interpreter is gone.
//
// While the interpreter finalizes, only the thread that finalizes it can hold the lock, and it
// notes its own state each time it enters the module; the daemon threads never enter again.
// Before that nothing is noted, so an entry costs one check.
#pragma once

#include "bindings/src/lib/py/python.hpp"

namespace corvane_sdk_bindings::py {
namespace detail {
// This thread's interpreter state as it last entered the module while the interpreter finalized.
inline thread_local PyThreadState* entered_state = nullptr;
}  // namespace detail

// Called on every entry from the interpreter, which always holds the lock then.
inline void note_entry() {
  if (_Py_IsFinalizing()) detail::entered_state = _PyThreadState_UncheckedGet();
}

// False only on a thread that is being ended without the lock while the interpreter finalizes
// (and, harmlessly, on the finalizing thread outside an entry, where nothing of ours runs).
inline bool may_touch_objects() {
  if (!_Py_IsFinalizing()) return true;
  PyThreadState* holder = _PyThreadState_UncheckedGet();
  return holder != nullptr && holder == detail::entered_state;
}

}  // namespace corvane_sdk_bindings::py
