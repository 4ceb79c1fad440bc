/*
 * Adds the vision area's two classes to a module.
 */
#include "bindings/src/client/vision/register.hpp"

#include "bindings/src/client/vision/detect_results.hpp"
#include "bindings/src/client/vision/vision_client.hpp"
#include "bindings/src/lib/py/module_entry.hpp"

namespace corvane_sdk_bindings::client::vision {

// DetectResults is added before VisionClient, whose detection methods return it.
py::PyResult<void> register_(PyObject* module) {
  return py::add_classes<PyDetectResults, PyVisionClient>(module);
}

}  // namespace corvane_sdk_bindings::client::vision
