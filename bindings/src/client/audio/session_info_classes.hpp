// The player and recorder state reports. `state` is the service's raw code; `state_enum()` gives
// the member for a known code and None for any other (negative codes included), so that codes of
// a newer service reach the caller instead of failing the call.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/client/audio/enum_classes.hpp"
#include "bindings/src/lib/py/methods.hpp"
#include "bindings/src/lib/py/value_class.hpp"
#include "sdk/src/client/audio/session_info.hpp"

namespace corvane_sdk_bindings::client::audio {

namespace sdk_audio = corvane_sdk::client::audio;

struct PyPlayerInfo : py::Value<PyPlayerInfo, sdk_audio::PlayerInfo> {
  using R = sdk_audio::PlayerInfo;
  static constexpr const char* name = "PlayerInfo";
  static PyObject* state_enum(PyObject* self, PyObject*) {
    return py::release_or_raise(PyPlayerState::member_or_none(record(self).state));
  }
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::state>("state"),
      py::readonly<&R::played_bytes>("played_bytes"),
      py::readonly<&R::total_bytes>("total_bytes"),
      py::readonly<&R::volume>("volume"),
      {},
  };
  static inline PyMethodDef methods[] = {
      py::method_noargs<&state_enum>("state_enum", "state_enum($self)\n--\n\n"),
      {},
  };
};

struct PyRecorderInfo : py::Value<PyRecorderInfo, sdk_audio::RecorderInfo> {
  using R = sdk_audio::RecorderInfo;
  static constexpr const char* name = "RecorderInfo";
  static PyObject* state_enum(PyObject* self, PyObject*) {
    return py::release_or_raise(PyRecorderState::member_or_none(record(self).state));
  }
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::state>("state"),
      py::readonly<&R::captured_bytes>("captured_bytes"),
      {},
  };
  static inline PyMethodDef methods[] = {
      py::method_noargs<&state_enum>("state_enum", "state_enum($self)\n--\n\n"),
      {},
  };
};

}  // namespace corvane_sdk_bindings::client::audio
