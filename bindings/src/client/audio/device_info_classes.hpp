// The audio and Bluetooth device descriptions. Their enumerated fields were range-tested when the
// reply was read, so they are handed out directly as new members, with no raw code beside them.
#pragma once

#include "bindings/src/lib/py/python.hpp"

#include "bindings/src/client/audio/enum_classes.hpp"
#include "bindings/src/lib/py/value_class.hpp"
#include "sdk/src/client/audio/device_info.hpp"

namespace corvane_sdk_bindings::client::audio {

namespace sdk_audio = corvane_sdk::client::audio;

// Read-only Python view over one SDK AudioDeviceInfo record held by the object; each attribute is
// a getter on that record.
struct PyAudioDeviceInfo : py::Value<PyAudioDeviceInfo, sdk_audio::AudioDeviceInfo> {
  using R = sdk_audio::AudioDeviceInfo;
  static constexpr const char* name = "AudioDeviceInfo";
  // Entries with a second template argument (direction, transport, backend_affinity) are returned
  // as members of that enumeration class, and the rest come back as plain Python values. The
  // closing {} is the zero entry that ends a PyGetSetDef array.
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::device_id>("device_id"),
      py::readonly<&R::display_name>("display_name"),
      py::readonly<&R::direction, PyAudioDeviceDirection>("direction"),
      py::readonly<&R::transport, PyAudioDeviceTransport>("transport"),
      py::readonly<&R::backend_affinity, PyAudioDeviceBackendAffinity>("backend_affinity"),
      py::readonly<&R::is_available>("is_available"),
      py::readonly<&R::is_system_default>("is_system_default"),
      py::readonly<&R::supports_input>("supports_input"),
      py::readonly<&R::supports_output>("supports_output"),
      py::readonly<&R::provider_name>("provider_name"),
      py::readonly<&R::native_id>("native_id"),
      py::readonly<&R::metadata_json>("metadata_json"),
      {},
  };
};

// Read-only view over one SDK BluetoothDeviceInfo, built the same way as AudioDeviceInfo.
struct PyBluetoothDeviceInfo : py::Value<PyBluetoothDeviceInfo, sdk_audio::BluetoothDeviceInfo> {
  using R = sdk_audio::BluetoothDeviceInfo;
  static constexpr const char* name = "BluetoothDeviceInfo";
  // Only state, major_class and connected_profiles go through enumeration classes. rssi,
  // last_seen_ms and the linked pulse sink and source ids are passed through as the record stores
  // them, with no unit conversion here. A record field that is not listed in this table is not
  // visible from Python.
  static inline PyGetSetDef getset[] = {
      py::readonly<&R::address>("address"),
      py::readonly<&R::name>("name"),
      py::readonly<&R::rssi>("rssi"),
      py::readonly<&R::state, PyBluetoothDeviceState>("state"),
      py::readonly<&R::major_class, PyBluetoothMajorClass>("major_class"),
      py::readonly<&R::paired>("paired"),
      py::readonly<&R::trusted>("trusted"),
      py::readonly<&R::connected>("connected"),
      py::readonly<&R::is_audio_sink>("is_audio_sink"),
      py::readonly<&R::is_audio_source>("is_audio_source"),
      py::readonly<&R::is_hfp_capable>("is_hfp_capable"),
      py::readonly<&R::connected_profiles, PyBluetoothAudioProfile>("connected_profiles"),
      py::readonly<&R::linked_pulse_sink_id>("linked_pulse_sink_id"),
      py::readonly<&R::linked_pulse_source_id>("linked_pulse_source_id"),
      py::readonly<&R::last_seen_ms>("last_seen_ms"),
      {},
  };
};

}  // namespace corvane_sdk_bindings::client::audio
