// The replies of the three creating operations, handed to Python as they were read. Only the
// audio client makes them; Python cannot construct one.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/lib/py/value_class.hpp"
#include "sdk/src/client/audio/replies.hpp"

namespace corvane_sdk_bindings::client::audio {

namespace sdk_audio = corvane_sdk::client::audio;

// The player reply is exposed to Python only through the read-only properties in getset.
struct PyInitPlayerResponse : py::Value<PyInitPlayerResponse, sdk_audio::InitPlayerResponse> {
  using R = sdk_audio::InitPlayerResponse;
  static constexpr const char* name = "InitPlayerResponse";
  // Each py::readonly entry binds a Python property name to a member of R. The trailing {} is the
  // zero-filled sentinel that ends a PyGetSetDef table, so it must stay last or the interpreter
  // reads past the array.
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::ret_code>("ret_code"),
      py::readonly<&R::ret_msg>("ret_msg"),
      py::readonly<&R::session_id>("session_id"),
      {},
  };
};

struct PyInitRecorderResponse : py::Value<PyInitRecorderResponse, sdk_audio::InitRecorderResponse> {
  using R = sdk_audio::InitRecorderResponse;
  static constexpr const char* name = "InitRecorderResponse";
  // These are the same three properties as the player reply, read from the recorder's record.
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::ret_code>("ret_code"),
      py::readonly<&R::ret_msg>("ret_msg"),
      py::readonly<&R::session_id>("session_id"),
      {},
  };
};

struct PyInitCaptureStreamResponse
    : py::Value<PyInitCaptureStreamResponse, sdk_audio::InitCaptureStreamResponse> {
  using R = sdk_audio::InitCaptureStreamResponse;
  static constexpr const char* name = "InitCaptureStreamResponse";
  // The capture stream reply adds data_topic_name to the three properties the other replies share.
  // The sentinel still closes the table.
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::ret_code>("ret_code"),
      py::readonly<&R::ret_msg>("ret_msg"),
      py::readonly<&R::session_id>("session_id"),
      py::readonly<&R::data_topic_name>("data_topic_name"),
      {},
  };
};

}  // namespace corvane_sdk_bindings::client::audio
