// The flat replies of the audio service. Each begins with the common head: "ret_code" (required)
// and "ret_msg" (empty when absent). A reply is read whole, a non-zero ret_code like any other
// value: judging it is the caller's business, after the reply has decoded.
#pragma once

#include <cstdint>
#include <string>

#include "sdk/src/json/record.hpp"

namespace corvane_sdk::client::audio {

// The reply of every operation that returns no data.
struct ServiceResult {
  int32_t ret_code = 0;
  std::string ret_msg;

  static constexpr auto json_record() {
    using R = ServiceResult;
    return json::record("ServiceResult", json::field("ret_code", &R::ret_code),
                        json::field("ret_msg", &R::ret_msg, json::kDefaulted));
  }
};

struct RegisterClientResponse {
  int32_t ret_code = 0;
  std::string ret_msg;
  std::string client_id;

  static constexpr auto json_record() {
    using R = RegisterClientResponse;
    return json::record("RegisterClientResponse", json::field("ret_code", &R::ret_code),
                        json::field("ret_msg", &R::ret_msg, json::kDefaulted),
                        json::field("client_id", &R::client_id));
  }
};

struct InitPlayerResponse {
  int32_t ret_code = 0;
  std::string ret_msg;
  int64_t session_id = 0;

  static constexpr auto json_record() {
    using R = InitPlayerResponse;
    return json::record("InitPlayerResponse", json::field("ret_code", &R::ret_code),
                        json::field("ret_msg", &R::ret_msg, json::kDefaulted),
                        json::field("session_id", &R::session_id));
  }
};

struct InitRecorderResponse {
  int32_t ret_code = 0;
  std::string ret_msg;
  int64_t session_id = 0;

  static constexpr auto json_record() {
    using R = InitRecorderResponse;
    return json::record("InitRecorderResponse", json::field("ret_code", &R::ret_code),
                        json::field("ret_msg", &R::ret_msg, json::kDefaulted),
                        json::field("session_id", &R::session_id));
  }
};

struct InitCaptureStreamResponse {
  int32_t ret_code = 0;
  std::string ret_msg;
  int64_t session_id = 0;
  std::string data_topic_name;  // the stream's DDS topic; empty when the service names none

  static constexpr auto json_record() {
    using R = InitCaptureStreamResponse;
    return json::record("InitCaptureStreamResponse", json::field("ret_code", &R::ret_code),
                        json::field("ret_msg", &R::ret_msg, json::kDefaulted),
                        json::field("session_id", &R::session_id),
                        json::field("data_topic_name", &R::data_topic_name, json::kDefaulted));
  }
};

struct DoaAngleResponse {
  int32_t ret_code = 0;
  std::string ret_msg;
  int32_t angle_deg = 0;

  static constexpr auto json_record() {
    using R = DoaAngleResponse;
    return json::record("DoaAngleResponse", json::field("ret_code", &R::ret_code),
                        json::field("ret_msg", &R::ret_msg, json::kDefaulted),
                        json::field("angle_deg", &R::angle_deg));
  }
};

struct SystemVolumeResponse {
  int32_t ret_code = 0;
  std::string ret_msg;
  float volume = 0;  // any JSON number, narrowed to the nearest float

  static constexpr auto json_record() {
    using R = SystemVolumeResponse;
    return json::record("SystemVolumeResponse", json::field("ret_code", &R::ret_code),
                        json::field("ret_msg", &R::ret_msg, json::kDefaulted),
                        json::field("volume", &R::volume));
  }
};

struct SystemMuteResponse {
  int32_t ret_code = 0;
  std::string ret_msg;
  bool mute = false;

  static constexpr auto json_record() {
    using R = SystemMuteResponse;
    return json::record("SystemMuteResponse", json::field("ret_code", &R::ret_code),
                        json::field("ret_msg", &R::ret_msg, json::kDefaulted),
                        json::field("mute", &R::mute));
  }
};

}  // namespace corvane_sdk::client::audio
