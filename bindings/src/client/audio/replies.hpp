// The replies of the three creating operations, handed to Python as they were read. Only the
// audio client makes them; Python cannot construct one.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/py/value_fields.hpp"
#include "sdk/src/client/audio/replies.hpp"

namespace corvane_sdk_bindings::client::audio {

namespace sdk_audio = corvane_sdk::client::audio;

struct PyInitPlayerResponse : py::Value<PyInitPlayerResponse, sdk_audio::InitPlayerResponse> {
  static constexpr const char* name = "InitPlayerResponse";
  static constexpr bool constructor = false;
  using fields = py::Fields<>;
};

struct PyInitRecorderResponse : py::Value<PyInitRecorderResponse, sdk_audio::InitRecorderResponse> {
  static constexpr const char* name = "InitRecorderResponse";
  static constexpr bool constructor = false;
  using fields = py::Fields<>;
};

struct PyInitCaptureStreamResponse
    : py::Value<PyInitCaptureStreamResponse, sdk_audio::InitCaptureStreamResponse> {
  static constexpr const char* name = "InitCaptureStreamResponse";
  static constexpr bool constructor = false;
  using fields = py::Fields<>;
};

}  // namespace corvane_sdk_bindings::client::audio
