/*
 * Adds the AI chat parameter classes and the AI client class to a module in one add_classes call.
 */
#include "bindings/src/client/ai/register.hpp"

#include "bindings/src/client/ai/ai_client.hpp"
#include "bindings/src/client/ai/chat_params.hpp"
#include "bindings/src/lib/py/module_entry.hpp"

namespace corvane_sdk_bindings::client::ai {

py::PyResult<void> register_(PyObject* module) {
  return py::add_classes<PyTtsConfig, PyLlmConfig, PyAsrConfig, PyStartAiChatParameter,
                         PySpeakParameter, PyAiClient>(module);
}

}  // namespace corvane_sdk_bindings::client::ai
