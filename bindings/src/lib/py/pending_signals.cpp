#include "bindings/src/lib/py/pending_signals.hpp"

#include "bindings/src/lib/py/py_err.hpp"

namespace corvane_sdk_bindings::py {
namespace {

// Makes `context` the __context__ of `raised`, as the interpreter's implicit chaining does: first
// `raised` is cut out of the chain below `context`, so that no cycle forms (a handler may raise an
// exception that already hangs there), and a cycle that the chain already has (a __context__ can
// be assigned from Python) ends the walk instead of running it forever.
void chain(PyObject* raised, PyObject* context) {
  if (raised == context) return;
  PyObject* o = context;
  PyObject* slow = context;
  bool advance_slow = false;
  while (PyObject* next = PyException_GetContext(o)) {
    Py_DECREF(next);  // the chain holds it
    if (next == raised) {
      PyException_SetContext(o, nullptr);
      break;
    }
    o = next;
    if (o == slow) break;
    if (advance_slow) {
      slow = PyException_GetContext(slow);
      Py_DECREF(slow);
    }
    advance_slow = !advance_slow;
  }
  PyException_SetContext(raised, Py_NewRef(context));
}

}  // namespace

PyObject* run_pending_signal_handlers(PyObject* result) {
  if (result != nullptr) {
    if (PyErr_CheckSignals() == 0) return result;
    Py_DECREF(result);
    return nullptr;
  }
  // Handlers are Python code, which must not start with an exception pending.
  PyErr failure = PyErr::fetch();
  if (PyErr_CheckSignals() == 0) return raise(std::move(failure));
  PyErr raised = PyErr::fetch();
  // The call's error never passes through the caller's frame now, so it gets that frame's line
  // here, as the interpreter would have given it: its traceback shows where the call was made.
  if (PyFrameObject* caller = PyEval_GetFrame()) {
    std::move(failure).restore();
    PyTraceBack_Here(caller);
    failure = PyErr::fetch();
  }
  chain(raised.value(), failure.value());
  return raise(std::move(raised));
}

}  // namespace corvane_sdk_bindings::py
