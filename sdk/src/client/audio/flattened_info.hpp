// The two records that the service sends flattened: their keys stand at the top level of the
// reply, beside "ret_code" and "ret_msg". A reply record takes one of them with
// json::flatten(&Response::info); read that way they have no array form, while their nested
// records ("device", the formats) may still use theirs.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/src/client/audio/device_info.hpp"
#include "sdk/src/client/audio/enums.hpp"
#include "sdk/src/client/audio/pcm_format.hpp"
#include "sdk/src/json/record.hpp"

namespace corvane_sdk::client::audio {

struct AudioCaptureStreamInfo {
  int32_t state = 0;  // an AudioCaptureStreamState code, taken unchanged (no range test)
  bool raw_enabled = false;
  bool naec_enabled = false;
  PcmFormat actual_raw_format;
  PcmFormat actual_naec_format;
  int64_t published_frames = 0;
  int64_t dropped_frames = 0;

  static constexpr auto json_record() {
    using R = AudioCaptureStreamInfo;
    constexpr auto d = json::kDefaulted;
    return json::record("AudioCaptureStreamInfo", json::field("state", &R::state),
                        json::field("raw_enabled", &R::raw_enabled, d),
                        json::field("naec_enabled", &R::naec_enabled, d),
                        json::field("actual_raw_format", &R::actual_raw_format, d),
                        json::field("actual_naec_format", &R::actual_naec_format, d),
                        json::field("published_frames", &R::published_frames, d),
                        json::field("dropped_frames", &R::dropped_frames, d));
  }
};

struct BluetoothConnectResult {
  BluetoothDeviceInfo device;
  std::string pulse_sink_id;
  std::string pulse_source_id;
  BluetoothAudioProfile active_profile = BluetoothAudioProfile::NONE;
  bool pulse_endpoint_ready = false;
  bool default_sink_applied = false;
  bool default_source_applied = false;
  int32_t default_route_error_code = 0;
  std::string default_route_error_msg;

  static constexpr auto json_record() {
    using R = BluetoothConnectResult;
    constexpr auto d = json::kDefaulted;
    return json::record("BluetoothConnectResult", json::field("device", &R::device),
                        json::field("pulse_sink_id", &R::pulse_sink_id, d),
                        json::field("pulse_source_id", &R::pulse_source_id, d),
                        json::field("active_profile", &R::active_profile),
                        json::field("pulse_endpoint_ready", &R::pulse_endpoint_ready, d),
                        json::field("default_sink_applied", &R::default_sink_applied, d),
                        json::field("default_source_applied", &R::default_source_applied, d),
                        json::field("default_route_error_code", &R::default_route_error_code, d),
                        json::field("default_route_error_msg", &R::default_route_error_msg, d));
  }
};

}  // namespace corvane_sdk::client::audio
