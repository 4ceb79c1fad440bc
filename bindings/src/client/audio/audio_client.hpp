// The Python class AudioClient over the SDK audio client. Each object holds one shared handle to
// its SDK client; every call takes a second one for as long as it runs. Construction creates
// nothing: the SDK client registers on its first call and makes each operation's RpcClient (and
// its DDS endpoints) on that operation's first call.
//
// `init` registers (or returns the id already held); `client_id` reads the held id without the
// runtime. The operation methods convert their arguments in parameter order (nothing is sent,
// no request id drawn and no startup wait served unless all convert), run one SDK operation and
// return None, a value, or new info objects.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include <expected>
#include <memory>
#include <optional>

#include "bindings/src/lib/client_class.hpp"
#include "sdk/src/client/audio/audio_client.hpp"
#include "sdk/src/types/duration.hpp"
#include "sdk/src/types/error.hpp"

namespace corvane_sdk_bindings::client::audio {

struct PyAudioClient : ClientClass<PyAudioClient, corvane_sdk::client::audio::AudioClient> {
  static constexpr const char* name = "AudioClient";
  static constexpr const char* full_name = "corvane_sdk_bindings::client::audio::PyAudioClient";

  // The methods, in the class's order, then the end marker.
  static PyMethodDef methods[];
};

}  // namespace corvane_sdk_bindings::client::audio
