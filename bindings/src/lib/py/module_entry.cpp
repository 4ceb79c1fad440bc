#include "bindings/src/lib/py/module_entry.hpp"

#include <cxxabi.h>

#include <string>

#include "bindings/src/lib/py/guard.hpp"
#include "bindings/src/lib/py/lock_holder.hpp"
#include "bindings/src/lib/py/ref.hpp"

namespace corvane_sdk_bindings::py {

CATCHES_FORCED_UNWIND PyObject* ModuleEntry::enter() {
  note_entry();
  PyInterpreterState* interpreter = PyInterpreterState_Get();
  int64_t id = PyInterpreterState_GetID(interpreter);
  if (id < 0) return nullptr;
  // The interpreter's own dictionary is where its life is marked: a main interpreter that was
  // finalized and initialized again has the id of the first, and even its address, but a new
  // dictionary.
  PyObject* interpreter_dict = PyInterpreterState_GetDict(interpreter);
  if (interpreter_dict == nullptr) return PyErr_Occurred() ? nullptr : PyErr_NoMemory();
  std::string mark = std::string(def_->m_name) + ".imported";
  int64_t expected = -1;
  if (interpreter_.compare_exchange_strong(expected, id)) {
    if (PyDict_SetItemString(interpreter_dict, mark.c_str(), Py_True) < 0) {
      interpreter_ = -1;  // unmarked, the next attempt would count as a new life
      return nullptr;
    }
  } else if (expected != id) {
    PyErr_Format(PyExc_ImportError,
                 "%s does not support sub-interpreters: it can only be imported in the "
                 "interpreter that first imported it",
                 def_->m_name);
    return nullptr;
  } else if (PyDict_GetItemString(interpreter_dict, mark.c_str()) == nullptr) {
    // Finalizing emptied the module and ended its part in DDS for good (interpreter_exit.hpp);
    // the classes kept from the first life belong to a dead interpreter.
    PyErr_Format(PyExc_ImportError,
                 "%s cannot be imported again once the interpreter that imported it has been "
                 "finalized: it can be loaded only once per process",
                 def_->m_name);
    return nullptr;
  }
  if (module_ != nullptr) return Py_NewRef(module_);

  Ref module = Ref::steal(PyModule_Create(def_));
  if (!module) return nullptr;
  try {
    if (auto done = body_(module.get()); !done) return raise(std::move(done.error()));
  } catch (abi::__forced_unwind&) {
    throw;
  } catch (...) {
    // The half-filled module goes with `module`, as after a failed body.
    detail::raise_current_exception();
    return nullptr;
  }
  module_ = Py_NewRef(module.get());
  return module.release();
}

PyResult<void> add_name(PyObject* module, const char* name, PyObject* value) {
  Ref all = Ref::steal(PyObject_GetAttrString(module, "__all__"));
  if (!all) {
    if (!PyErr_ExceptionMatches(PyExc_AttributeError)) return fetch_error();
    PyErr_Clear();
    all = Ref::steal(PyList_New(0));
    if (!all || PyObject_SetAttrString(module, "__all__", all.get()) < 0) return fetch_error();
  }
  Ref appended = Ref::steal(PyObject_CallMethod(all.get(), "append", "s", name));
  if (!appended) return fetch_error();
  if (PyObject_SetAttrString(module, name, value) < 0) return fetch_error();
  return {};
}

}  // namespace corvane_sdk_bindings::py
