/*
 * Adds the speech area's classes to the module: the TTS config and parameter, the synthesis
 * request and reply, the recognition request and reply, and last LuiClient. The add_classes result
 * is returned.
 */
#include "bindings/src/client/lui/register.hpp"

#include "bindings/src/client/lui/lui_client.hpp"
#include "bindings/src/client/lui/speech_records.hpp"
#include "bindings/src/client/lui/tts_records.hpp"
#include "bindings/src/lib/py/module_entry.hpp"

namespace corvane_sdk_bindings::client::lui {

py::PyResult<void> register_(PyObject* module) {
  return py::add_classes<PyLuiTtsConfig, PyLuiTtsParameter, PyLuiSynthesizeSpeechRequest,
                         PyLuiSynthesizeSpeechResponse, PyLuiRecognizeAudioRequest,
                         PyLuiRecognizeAudioResponse, PyLuiClient>(module);
}

}  // namespace corvane_sdk_bindings::client::lui
