// The capture-stream state report and the Bluetooth connection result (read flattened from their
// replies). Nested values come out as new objects on every read.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/client/audio/device_info.hpp"
#include "bindings/src/client/audio/enums.hpp"
#include "bindings/src/client/audio/options.hpp"
#include "bindings/src/lib/py/value_fields.hpp"
#include "sdk/src/client/audio/flattened_info.hpp"

namespace corvane_sdk_bindings::client::audio {

namespace sdk_audio = corvane_sdk::client::audio;

// `state` is the raw code (never range-tested); `state_enum()` gives the member or None.
struct PyAudioCaptureStreamInfo
    : py::Value<PyAudioCaptureStreamInfo, sdk_audio::AudioCaptureStreamInfo> {
  using R = sdk_audio::AudioCaptureStreamInfo;
  static constexpr const char* name = "AudioCaptureStreamInfo";
  static constexpr bool constructor = false;
  using fields = py::Fields<py::F<&R::state, py::EnumView<PyAudioCaptureStreamState>>,
                            py::F<&R::actual_raw_format, py::Via<PyPcmFormat>>,
                            py::F<&R::actual_naec_format, py::Via<PyPcmFormat>>>;
};

struct PyBluetoothConnectResult
    : py::Value<PyBluetoothConnectResult, sdk_audio::BluetoothConnectResult> {
  using R = sdk_audio::BluetoothConnectResult;
  static constexpr const char* name = "BluetoothConnectResult";
  static constexpr bool constructor = false;
  using fields = py::Fields<py::F<&R::device, py::Via<PyBluetoothDeviceInfo>>,
                            py::F<&R::active_profile, py::Via<PyBluetoothAudioProfile>>>;
};

}  // namespace corvane_sdk_bindings::client::audio
