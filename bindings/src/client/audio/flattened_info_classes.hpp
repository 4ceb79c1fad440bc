// The capture-stream state report and the Bluetooth connection result (read flattened from their
// replies). Nested values come out as new objects on every read.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/client/audio/device_info_classes.hpp"
#include "bindings/src/client/audio/enum_classes.hpp"
#include "bindings/src/client/audio/option_classes.hpp"
#include "bindings/src/lib/py/methods.hpp"
#include "bindings/src/lib/py/value_class.hpp"
#include "sdk/src/client/audio/flattened_info.hpp"

namespace corvane_sdk_bindings::client::audio {

namespace sdk_audio = corvane_sdk::client::audio;

// `state` is the raw code (never range-tested); `state_enum()` gives the member or None.
struct PyAudioCaptureStreamInfo
    : py::Value<PyAudioCaptureStreamInfo, sdk_audio::AudioCaptureStreamInfo> {
  using R = sdk_audio::AudioCaptureStreamInfo;
  static constexpr const char* name = "AudioCaptureStreamInfo";
  // Looks the raw code up among the AudioCaptureStreamState members. For example, 2 gives
  // STREAMING, while a code outside 0 to 5, such as 9, gives None instead of raising.
  static PyObject* state_enum(PyObject* self, PyObject*) {
    return py::release_or_raise(PyAudioCaptureStreamState::member_or_none(record(self).state));
  }
  // Only the two format fields are wrapped, each in a PcmFormat. The enable flags and the
  // published and dropped frame counters come back as plain values.
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::state>("state"),
      py::readonly<&R::raw_enabled>("raw_enabled"),
      py::readonly<&R::naec_enabled>("naec_enabled"),
      py::readonly<&R::actual_raw_format, PyPcmFormat>("actual_raw_format"),
      py::readonly<&R::actual_naec_format, PyPcmFormat>("actual_naec_format"),
      py::readonly<&R::published_frames>("published_frames"),
      py::readonly<&R::dropped_frames>("dropped_frames"),
      {},
  };
  // state_enum is a method with no arguments rather than a property. The docstring's first line,
  // ending in `--`, is the form CPython reads as its text signature, and the {} ends the table.
  static inline PyMethodDef methods[] = {
      py::method_noargs<&state_enum>("state_enum", "state_enum($self)\n--\n\n"),
      {},
  };
};

// Read-only view of the value returned by connect_bluetooth_device.
struct PyBluetoothConnectResult
    : py::Value<PyBluetoothConnectResult, sdk_audio::BluetoothConnectResult> {
  using R = sdk_audio::BluetoothConnectResult;
  static constexpr const char* name = "BluetoothConnectResult";
  // device comes back wrapped as a BluetoothDeviceInfo and active_profile as a
  // BluetoothAudioProfile member. The pulse ids, the ready and applied flags, and the
  // default-route error code and message are plain values read straight from the record.
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::device, PyBluetoothDeviceInfo>("device"),
      py::readonly<&R::pulse_sink_id>("pulse_sink_id"),
      py::readonly<&R::pulse_source_id>("pulse_source_id"),
      py::readonly<&R::active_profile, PyBluetoothAudioProfile>("active_profile"),
      py::readonly<&R::pulse_endpoint_ready>("pulse_endpoint_ready"),
      py::readonly<&R::default_sink_applied>("default_sink_applied"),
      py::readonly<&R::default_source_applied>("default_source_applied"),
      py::readonly<&R::default_route_error_code>("default_route_error_code"),
      py::readonly<&R::default_route_error_msg>("default_route_error_msg"),
      {},
  };
};

}  // namespace corvane_sdk_bindings::client::audio
