// The AI chat classes of the module.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/py/py_err.hpp"

namespace corvane_sdk_bindings::client::ai {

// Adds TtsConfig, LlmConfig, AsrConfig, StartAiChatParameter, SpeakParameter and AiClient, in
// this order; the first failure ends it.
py::PyResult<void> register_(PyObject* module);

}  // namespace corvane_sdk_bindings::client::ai
