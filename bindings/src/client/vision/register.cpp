#include "client/vision/register.hpp"

#include "client/vision/py_detect_results.hpp"
#include "client/vision/py_vision_client.hpp"
#include "lib/py/module_entry.hpp"

namespace corvane_sdk_bindings::client::vision {

py::PyResult<void> register_(PyObject* module) {
  return py::add_classes<PyDetectResults, PyVisionClient>(module);
}

}  // namespace corvane_sdk_bindings::client::vision
