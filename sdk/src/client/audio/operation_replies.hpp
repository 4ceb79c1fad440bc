// The reply records that belong to one operation each, every one named Response (its decoding
// errors expect "struct Response"): op::get_player_info::Response and so on. The operation checks
// their ret_code and hands on only their data.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sdk/src/client/audio/device_info.hpp"
#include "sdk/src/client/audio/flattened_info.hpp"
#include "sdk/src/json/record.hpp"

namespace corvane_sdk::client::audio::op {

namespace get_player_info {
struct Response {
  int32_t ret_code = 0;
  std::string ret_msg;
  int32_t state = 0;  // any code
  int64_t played_bytes = 0;
  int64_t total_bytes = 0;
  float volume = 0;

  static constexpr auto json_record() {
    using R = Response;
    return json::record(
        "Response", json::field("ret_code", &R::ret_code),
        json::field("ret_msg", &R::ret_msg, json::kDefaulted), json::field("state", &R::state),
        json::field("played_bytes", &R::played_bytes), json::field("total_bytes", &R::total_bytes),
        json::field("volume", &R::volume));
  }
};
}  // namespace get_player_info

namespace get_recorder_info {
struct Response {
  int32_t ret_code = 0;
  std::string ret_msg;
  int32_t state = 0;  // any code
  int64_t captured_bytes = 0;

  static constexpr auto json_record() {
    using R = Response;
    return json::record("Response", json::field("ret_code", &R::ret_code),
                        json::field("ret_msg", &R::ret_msg, json::kDefaulted),
                        json::field("state", &R::state),
                        json::field("captured_bytes", &R::captured_bytes));
  }
};
}  // namespace get_recorder_info

// The two device lists: an absent "devices" is an empty list.
template <class Device>
struct DeviceListResponse {
  int32_t ret_code = 0;
  std::string ret_msg;
  std::vector<Device> devices;

  static constexpr auto json_record() {
    using R = DeviceListResponse;
    return json::record("Response", json::field("ret_code", &R::ret_code),
                        json::field("ret_msg", &R::ret_msg, json::kDefaulted),
                        json::field("devices", &R::devices, json::kDefaulted));
  }
};

namespace get_devices {
using Response = DeviceListResponse<AudioDeviceInfo>;
}  // namespace get_devices

namespace get_bluetooth_devices {
using Response = DeviceListResponse<BluetoothDeviceInfo>;
}  // namespace get_bluetooth_devices

// The two flattened replies: an object only, the data's keys beside ret_code and ret_msg.
template <class Data>
struct FlattenedResponse {
  int32_t ret_code = 0;
  std::string ret_msg;
  Data data;

  static constexpr auto json_record() {
    using R = FlattenedResponse;
    return json::record("Response", json::field("ret_code", &R::ret_code),
                        json::field("ret_msg", &R::ret_msg, json::kDefaulted),
                        json::flatten(&R::data));
  }
};

namespace get_capture_stream_info {
using Response = FlattenedResponse<AudioCaptureStreamInfo>;
}  // namespace get_capture_stream_info

namespace connect_bluetooth_device {
using Response = FlattenedResponse<BluetoothConnectResult>;
}  // namespace connect_bluetooth_device

}  // namespace corvane_sdk::client::audio::op
