// The player and recorder state reports. `state` is the service's raw code; `state_enum()` gives
// the member for a known code and None for any other (negative codes included), so that codes of
// a newer service reach the caller instead of failing the call. The audio client fills their
// records itself, so they have no JSON declaration and list their fields here.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/client/audio/enums.hpp"
#include "bindings/src/lib/py/value_fields.hpp"
#include "sdk/src/client/audio/session_info.hpp"

namespace corvane_sdk_bindings::client::audio {

namespace sdk_audio = corvane_sdk::client::audio;

struct PyPlayerInfo : py::Value<PyPlayerInfo, sdk_audio::PlayerInfo> {
  using R = sdk_audio::PlayerInfo;
  static constexpr const char* name = "PlayerInfo";
  static constexpr bool constructor = false;
  using fields = py::OwnFields<py::F<&R::state, py::Key<"state">, py::EnumView<PyPlayerState>>,
                               py::F<&R::played_bytes, py::Key<"played_bytes">>,
                               py::F<&R::total_bytes, py::Key<"total_bytes">>,
                               py::F<&R::volume, py::Key<"volume">>>;
};

struct PyRecorderInfo : py::Value<PyRecorderInfo, sdk_audio::RecorderInfo> {
  using R = sdk_audio::RecorderInfo;
  static constexpr const char* name = "RecorderInfo";
  static constexpr bool constructor = false;
  using fields = py::OwnFields<py::F<&R::state, py::Key<"state">, py::EnumView<PyRecorderState>>,
                               py::F<&R::captured_bytes, py::Key<"captured_bytes">>>;
};

}  // namespace corvane_sdk_bindings::client::audio
