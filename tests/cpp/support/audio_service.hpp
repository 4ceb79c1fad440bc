// A fake robot script for every topic of the audio service, "rt/corvane/audio/<name>". Every topic
// answers {"ret_code":0} unless the caller gives its own steps (a JSON array of reply steps, see
// tools/fake_robot/script.hpp); register_client answers with the client id "A1".
//
//   auto robot = FakeRobot::start(audio_script({{"start_player", R"([{"delay_ms": 500}])"}}));
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace corvane_test {

inline constexpr std::string_view kAudioTopicNames[] = {
    "register_client",
    "init_player",
    "start_player",
    "pause_player",
    "stop_player",
    "reset_player",
    "destroy_player",
    "set_volume",
    "get_player_info",
    "send_pcm_data",
    "init_recorder",
    "start_recorder",
    "pause_recorder",
    "stop_recorder",
    "destroy_recorder",
    "get_recorder_info",
    "get_doa_angle",
    "set_system_volume",
    "get_system_volume",
    "set_system_mute",
    "get_system_mute",
    "init_capture_stream",
    "start_capture_stream",
    "pause_capture_stream",
    "stop_capture_stream",
    "destroy_capture_stream",
    "get_capture_stream_info",
    "get_devices",
    "start_bluetooth_scan",
    "stop_bluetooth_scan",
    "get_bluetooth_devices",
    "connect_bluetooth_device",
    "disconnect_bluetooth_device",
    "forget_bluetooth_device",
};

inline std::string audio_topic(std::string_view name) {
  return "rt/corvane/audio/" + std::string(name);
}

// The script text; `steps` maps a topic's name to its reply steps.
inline std::string audio_script(const std::map<std::string, std::string, std::less<>>& steps = {}) {
  std::string out = R"({"services": {)";
  bool first = true;
  for (std::string_view name : kAudioTopicNames) {
    if (!first) out += ",";
    first = false;
    std::string own;
    if (auto it = steps.find(name); it != steps.end()) {
      own = it->second;
    } else if (name == "register_client") {
      own = R"([{"body": "{\"ret_code\":0,\"client_id\":\"A1\"}"}])";
    } else {
      own = R"([{"body": "{\"ret_code\":0}"}])";
    }
    out += "\"" + audio_topic(name) + "\": {\"*\": " + own + "}";
  }
  return out + "}}";
}

}  // namespace corvane_test
