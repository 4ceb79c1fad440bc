// The module corvane_sdk_bindings: its definition, its entry and its body.
#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/client/client.hpp"
#include "bindings/src/lib/interpreter_exit.hpp"
#include "bindings/src/lib/py/module_entry.hpp"
#include "bindings/src/lib/py/ref.hpp"
#include "bindings/src/lib/sdk_error.hpp"
#include "bindings/src/lib/tracing.hpp"

namespace corvane_sdk_bindings {
namespace {

// No functions and no per-module state. m_size is 0 rather than -1 so that a re-import calls the
// entry again (which returns the one module object) instead of cloning the namespace.
PyModuleDef g_definition = {
    PyModuleDef_HEAD_INIT,
    "corvane_sdk_bindings",
    "",
    0,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

py::PyResult<void> module_body(PyObject* module) {
  init_tracing_for_python();
  end_sdk_with_interpreter();

  auto error_type = sdk_error_type();
  if (!error_type) return std::unexpected(std::move(error_type.error()));
  if (auto r = py::add_name(module, "CorvaneSdkError", *error_type); !r) return r;

  py::Ref user_id = py::Ref::steal(PyUnicode_FromString("CorvaneRobot"));
  if (!user_id) return py::fetch_error();
  if (auto r = py::add_name(module, "CORVANE_ROBOT_USER_ID", user_id.get()); !r) return r;

  return client::register_classes(module);
}

py::ModuleEntry g_entry{&g_definition, &module_body};

}  // namespace
}  // namespace corvane_sdk_bindings

PyMODINIT_FUNC PyInit_corvane_sdk_bindings() {
  return corvane_sdk_bindings::g_entry.enter();
}
