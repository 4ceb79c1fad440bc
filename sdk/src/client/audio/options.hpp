// The option records that become request bodies. Bodies are built with json::to_value, so every
// key goes out, in ascending order (inside "requested_raw_format" too), whatever it holds. The
// defaults are those of the Python constructors; nothing is checked here: the service judges
// the values and answers a non-zero ret_code for those it refuses.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/src/client/audio/enums.hpp"
#include "sdk/src/client/audio/pcm_format.hpp"
#include "sdk/src/json/record.hpp"

namespace corvane_sdk::client::audio {

struct PlayerInitOptions {
  AudioSourceType source_type = AudioSourceType::PCM_FILE;
  std::string source_uri;
  int32_t sample_rate_hz = 16000;
  int32_t channels = 1;
  int32_t bits_per_sample = 16;
  PlayerPriority priority = PlayerPriority::MEDIUM;

  // A player that the caller feeds with PCM data (send_pcm_data): 16 kHz, mono, 16 bits.
  static PlayerInitOptions pcm_stream() {
    return {AudioSourceType::PCM_STREAM, "pcm_stream", 16000, 1, 16, PlayerPriority::MEDIUM};
  }

  static constexpr auto json_record() {
    using R = PlayerInitOptions;
    return json::record(
        "PlayerInitOptions", json::field("source_type", &R::source_type),
        json::field("source_uri", &R::source_uri),
        json::field("sample_rate_hz", &R::sample_rate_hz), json::field("channels", &R::channels),
        json::field("bits_per_sample", &R::bits_per_sample), json::field("priority", &R::priority));
  }
};

struct RecorderInitOptions {
  std::string output_path;  // a path on the robot
  int32_t sample_rate_hz = 16000;
  int32_t channels = 1;
  int32_t bits_per_sample = 16;

  static constexpr auto json_record() {
    using R = RecorderInitOptions;
    return json::record("RecorderInitOptions", json::field("output_path", &R::output_path),
                        json::field("sample_rate_hz", &R::sample_rate_hz),
                        json::field("channels", &R::channels),
                        json::field("bits_per_sample", &R::bits_per_sample));
  }
};

struct AudioCaptureStreamOptions {
  bool enable_raw_pcm = true;
  bool enable_naec_pcm = false;
  // The microphone array's raw format: 3 channels by default, unlike a default PcmFormat.
  PcmFormat requested_raw_format{16000, 3, 16};

  static constexpr auto json_record() {
    using R = AudioCaptureStreamOptions;
    return json::record("AudioCaptureStreamOptions",
                        json::field("enable_raw_pcm", &R::enable_raw_pcm),
                        json::field("enable_naec_pcm", &R::enable_naec_pcm),
                        json::field("requested_raw_format", &R::requested_raw_format));
  }
};

struct BluetoothScanOptions {
  int32_t timeout_ms = 30000;
  bool audio_only = true;

  static constexpr auto json_record() {
    using R = BluetoothScanOptions;
    return json::record("BluetoothScanOptions", json::field("timeout_ms", &R::timeout_ms),
                        json::field("audio_only", &R::audio_only));
  }
};

struct BluetoothConnectOptions {
  std::string address;
  bool auto_pair = true;
  bool make_default = true;
  BluetoothAudioProfile preferred_profile = BluetoothAudioProfile::NONE;
  int32_t timeout_ms = 15000;

  static constexpr auto json_record() {
    using R = BluetoothConnectOptions;
    return json::record("BluetoothConnectOptions", json::field("address", &R::address),
                        json::field("auto_pair", &R::auto_pair),
                        json::field("make_default", &R::make_default),
                        json::field("preferred_profile", &R::preferred_profile),
                        json::field("timeout_ms", &R::timeout_ms));
  }
};

}  // namespace corvane_sdk::client::audio
