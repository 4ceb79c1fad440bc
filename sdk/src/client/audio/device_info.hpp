// The descriptions of an audio device and of a Bluetooth device, elements of the device lists
// (and, for Bluetooth, the "device" of a connection result). Their enumerated fields are
// range-tested when read, so a decoded record always holds member values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/src/client/audio/enums.hpp"
#include "sdk/src/json/record.hpp"

namespace corvane_sdk::client::audio {

// One element of the list that get_devices returns. The direction, transport and backend_affinity
// initializers are all code 0 of their sets, and decoding replaces them, since those keys carry no
// kDefaulted.
struct AudioDeviceInfo {
  std::string device_id;
  std::string display_name;
  AudioDeviceDirection direction = AudioDeviceDirection::INPUT;
  AudioDeviceTransport transport = AudioDeviceTransport::BUILTIN;
  AudioDeviceBackendAffinity backend_affinity = AudioDeviceBackendAffinity::PULSE;
  bool is_available = false;
  bool is_system_default = false;
  bool supports_input = false;
  bool supports_output = false;
  std::string provider_name;
  std::string native_id;
  std::string metadata_json;  // JSON text as the service sent it; never parsed here

  // Read by the json helpers for decoding. The last three keys may be absent and then keep their
  // initializers, just as an absent "devices" list stays empty.
  static constexpr auto json_record() {
    using R = AudioDeviceInfo;
    // The name given here is the one that decoding errors for this record use.
    return json::record("AudioDeviceInfo", json::field("device_id", &R::device_id),
                        json::field("display_name", &R::display_name),
                        json::field("direction", &R::direction),
                        json::field("transport", &R::transport),
                        json::field("backend_affinity", &R::backend_affinity),
                        json::field("is_available", &R::is_available),
                        json::field("is_system_default", &R::is_system_default),
                        json::field("supports_input", &R::supports_input),
                        json::field("supports_output", &R::supports_output),
                        json::field("provider_name", &R::provider_name, json::kDefaulted),
                        json::field("native_id", &R::native_id, json::kDefaulted),
                        json::field("metadata_json", &R::metadata_json, json::kDefaulted));
  }
};

// One element of the get_bluetooth_devices list, and also the "device" of a
// BluetoothConnectResult. Only address, state and major_class lack kDefaulted, so a reply may omit
// every other key.
struct BluetoothDeviceInfo {
  std::string address;
  std::string name;
  int16_t rssi = 0;
  BluetoothDeviceState state = BluetoothDeviceState::UNKNOWN;
  BluetoothMajorClass major_class = BluetoothMajorClass::AUDIO;
  bool paired = false;
  bool trusted = false;
  bool connected = false;
  bool is_audio_sink = false;
  bool is_audio_source = false;
  bool is_hfp_capable = false;
  // An absent key leaves the list empty; each element is range-tested like the other enumerated
  // fields.
  std::vector<BluetoothAudioProfile> connected_profiles;  // in the service's order, repeats kept
  std::string linked_pulse_sink_id;
  std::string linked_pulse_source_id;
  int64_t last_seen_ms = 0;

  static constexpr auto json_record() {
    using R = BluetoothDeviceInfo;
    // A short alias that keeps the twelve defaulted fields below readable.
    constexpr auto d = json::kDefaulted;
    return json::record(
        "BluetoothDeviceInfo", json::field("address", &R::address),
        json::field("name", &R::name, d), json::field("rssi", &R::rssi, d),
        json::field("state", &R::state), json::field("major_class", &R::major_class),
        json::field("paired", &R::paired, d), json::field("trusted", &R::trusted, d),
        json::field("connected", &R::connected, d),
        json::field("is_audio_sink", &R::is_audio_sink, d),
        json::field("is_audio_source", &R::is_audio_source, d),
        json::field("is_hfp_capable", &R::is_hfp_capable, d),
        json::field("connected_profiles", &R::connected_profiles, d),
        json::field("linked_pulse_sink_id", &R::linked_pulse_sink_id, d),
        json::field("linked_pulse_source_id", &R::linked_pulse_source_id, d),
        json::field("last_seen_ms", &R::last_seen_ms, d));
  }
};

}  // namespace corvane_sdk::client::audio
