// The signal handlers that could not run while a call blocked.
//
// A blocking call keeps the interpreter lock and checks no signal while it waits, so a Ctrl-C that
// arrives meanwhile only marks SIGINT as tripped. Left for the interpreter's next check, its
// KeyboardInterrupt could fire anywhere after the call: inside the printing of the call's own
// uncaught error, say, where the interpreter loses both the traceback and the interrupt. So the
// method that made the call runs the handlers itself before it returns or raises, as a pure
// Python function would at its next instruction.
#pragma once

#include "bindings/src/lib/py/python.hpp"

namespace corvane_sdk_bindings::py {

// Runs the handlers of the signals that arrived during a blocking call, given what the call is
// about to hand the interpreter: a new reference, or nullptr with its exception pending. A
// handler's exception (KeyboardInterrupt for Ctrl-C) is then what the call raises: the result is
// dropped, and the call's own exception becomes the new one's __context__, as if the handler had
// run in an `except` clause around the call. Without a tripped signal (or on any thread but the
// main one, where handlers never run) it costs one load and hands `result` back unchanged.
PyObject* run_pending_signal_handlers(PyObject* result);

}  // namespace corvane_sdk_bindings::py
