// The audio and Bluetooth device descriptions. Their enumerated fields were range-tested when the
// reply was read, so they are handed out directly as new members, with no raw code beside them.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/client/audio/enums.hpp"
#include "bindings/src/lib/py/value_fields.hpp"
#include "sdk/src/client/audio/device_info.hpp"

namespace corvane_sdk_bindings::client::audio {

namespace sdk_audio = corvane_sdk::client::audio;

struct PyAudioDeviceInfo : py::Value<PyAudioDeviceInfo, sdk_audio::AudioDeviceInfo> {
  using R = sdk_audio::AudioDeviceInfo;
  static constexpr const char* name = "AudioDeviceInfo";
  static constexpr bool constructor = false;
  using fields = py::Fields<py::F<&R::direction, py::Via<PyAudioDeviceDirection>>,
                            py::F<&R::transport, py::Via<PyAudioDeviceTransport>>,
                            py::F<&R::backend_affinity, py::Via<PyAudioDeviceBackendAffinity>>>;
};

struct PyBluetoothDeviceInfo : py::Value<PyBluetoothDeviceInfo, sdk_audio::BluetoothDeviceInfo> {
  using R = sdk_audio::BluetoothDeviceInfo;
  static constexpr const char* name = "BluetoothDeviceInfo";
  static constexpr bool constructor = false;
  using fields = py::Fields<py::F<&R::state, py::Via<PyBluetoothDeviceState>>,
                            py::F<&R::major_class, py::Via<PyBluetoothMajorClass>>,
                            py::F<&R::connected_profiles, py::Via<PyBluetoothAudioProfile>>>;
};

}  // namespace corvane_sdk_bindings::client::audio
