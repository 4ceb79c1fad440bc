// The request and reply classes of the long-running speech operations. Only
// LuiSynthesizeSpeechRequest is constructed from Python; recognition requests come from the two
// static methods, replies from the operations. The Base64 audio of a recognition request is not
// readable back: it may be megabytes long.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/py/value_fields.hpp"
#include "sdk/src/client/ai/speech_records.hpp"

namespace corvane_sdk_bindings::client::lui {

namespace sdk = corvane_sdk::client::ai;

struct PyLuiSynthesizeSpeechRequest
    : py::Value<PyLuiSynthesizeSpeechRequest, sdk::LuiSynthesizeSpeechRequest> {
  using R = sdk::LuiSynthesizeSpeechRequest;
  static constexpr const char* name = "LuiSynthesizeSpeechRequest";
  // The optional arguments may be left out, but None is no value for any of them.
  using fields = py::Fields<py::F<&R::voice_type, py::Default<"...">>,
                            py::F<&R::speed, py::Default<>>, py::F<&R::playback, py::Default<>>>;
};

struct PyLuiSynthesizeSpeechResponse
    : py::Value<PyLuiSynthesizeSpeechResponse, sdk::LuiSynthesizeSpeechResponse> {
  static constexpr const char* name = "LuiSynthesizeSpeechResponse";
  static constexpr bool constructor = false;
  using fields = py::Fields<>;
};

struct PyLuiRecognizeAudioRequest
    : py::Value<PyLuiRecognizeAudioRequest, sdk::LuiRecognizeAudioRequest> {
  using R = sdk::LuiRecognizeAudioRequest;
  static constexpr const char* name = "LuiRecognizeAudioRequest";
  static constexpr bool constructor = false;
  using fields = py::Fields<py::F<&R::audio_base64, py::Hidden>>;
  static inline PyMethodDef methods[] = {
      py::static_constructor<PyLuiRecognizeAudioRequest, "from_file", &R::from_file,
                             Arg<"file_path", std::string>>(),
      py::static_constructor<PyLuiRecognizeAudioRequest, "from_pcm_base64", &R::from_pcm_base64,
                             Arg<"audio_base64", std::string>>(),
      {},
  };
};

struct PyLuiRecognizeAudioResponse
    : py::Value<PyLuiRecognizeAudioResponse, sdk::LuiRecognizeAudioResponse> {
  static constexpr const char* name = "LuiRecognizeAudioResponse";
  static constexpr bool constructor = false;
  using fields = py::Fields<>;
};

}  // namespace corvane_sdk_bindings::client::lui
