// The requests and replies of the speech service's long-running operations.
//
// Requests are written in two ways: straight from the record in field order (one-shot
// recognition), or as a JsonValue object to which the operation adds its session and client ids,
// so that the keys go out sorted (synthesis, recognition in session). An empty file path or Base64
// text is left out either way. Replies are only decoded; every field is required.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "sdk/src/json/record.hpp"

namespace corvane_sdk::client::ai {

struct LuiSynthesizeSpeechRequest {
  std::string text;  // at most 1000 characters when sent
  std::string voice_type = "default";
  double speed = 1.0;  // not finite: written as null
  bool playback = false;
  static constexpr auto json_record() {
    using R = LuiSynthesizeSpeechRequest;
    return json::record("LuiSynthesizeSpeechRequest", json::field("text", &R::text),
                        json::field("voice_type", &R::voice_type), json::field("speed", &R::speed),
                        json::field("playback", &R::playback));
  }
};

struct LuiSynthesizeSpeechResponse {
  std::string audio_base64;
  int32_t sample_rate_hz = 0;
  int32_t channels = 0;
  int32_t bits_per_sample = 0;
  std::string format;
  static constexpr auto json_record() {
    using R = LuiSynthesizeSpeechResponse;
    return json::record(
        "LuiSynthesizeSpeechResponse", json::field("audio_base64", &R::audio_base64),
        json::field("sample_rate_hz", &R::sample_rate_hz), json::field("channels", &R::channels),
        json::field("bits_per_sample", &R::bits_per_sample), json::field("format", &R::format));
  }
};

struct LuiRecognizeAudioRequest {
  static constexpr std::string_view kPcmInput = "pcm";
  static constexpr std::string_view kFileInput = "file";

  std::string input_type;    // "pcm": audio in the request, size- and duration-checked
  std::string file_path;     // "file" requests; left out when empty
  std::string audio_base64;  // "pcm" requests; left out when empty
  int32_t sample_rate_hz = 16000;
  int32_t channels = 1;
  int32_t bits_per_sample = 16;
  std::string format = "pcm_s16le";

  // 16 kHz mono 16-bit little-endian PCM; the argument is taken as it is, never inspected.
  static LuiRecognizeAudioRequest from_pcm_base64(std::string audio_base64) {
    LuiRecognizeAudioRequest r;
    r.input_type = kPcmInput;
    r.audio_base64 = std::move(audio_base64);
    return r;
  }
  // A file on the robot, by path; the same format fields.
  static LuiRecognizeAudioRequest from_file(std::string file_path) {
    LuiRecognizeAudioRequest r;
    r.input_type = kFileInput;
    r.file_path = std::move(file_path);
    return r;
  }

  static constexpr auto json_record() {
    using R = LuiRecognizeAudioRequest;
    return json::record(
        "LuiRecognizeAudioRequest", json::field("input_type", &R::input_type),
        json::field("file_path", &R::file_path, json::kOmitEmpty),
        json::field("audio_base64", &R::audio_base64, json::kOmitEmpty),
        json::field("sample_rate_hz", &R::sample_rate_hz), json::field("channels", &R::channels),
        json::field("bits_per_sample", &R::bits_per_sample), json::field("format", &R::format));
  }
};

struct LuiRecognizeAudioResponse {
  std::string text;
  static constexpr auto json_record() {
    return json::record("LuiRecognizeAudioResponse",
                        json::field("text", &LuiRecognizeAudioResponse::text));
  }
};

}  // namespace corvane_sdk::client::ai
