// The speech classes of the module.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/py/py_err.hpp"

namespace corvane_sdk_bindings::client::lui {

// Adds LuiTtsConfig, LuiTtsParameter, LuiSynthesizeSpeechRequest, LuiSynthesizeSpeechResponse,
// LuiRecognizeAudioRequest, LuiRecognizeAudioResponse and LuiClient, in this order; the first
// failure ends it (the classes added before it stay).
py::PyResult<void> register_(PyObject* module);

}  // namespace corvane_sdk_bindings::client::lui
