/*
 * Adds the light control area's single class, LightControlClient, to the module and returns
 * add_class's result unchanged.
 */
#include "bindings/src/client/light_control/register.hpp"

#include "bindings/src/client/light_control/light_control_client.hpp"
#include "bindings/src/lib/py/module_entry.hpp"

namespace corvane_sdk_bindings::client::light_control {

py::PyResult<void> register_(PyObject* module) {
  return py::add_class<PyLightControlClient>(module);
}

}  // namespace corvane_sdk_bindings::client::light_control
