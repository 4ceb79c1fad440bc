/*
 * Maps each audio operation to the full text of its service topic: a fixed table holds one topic
 * per operation, and service_topic indexes it by the operation's numeric value.
 */
#include "sdk/src/client/audio/service_method.hpp"

#include <array>

namespace corvane_sdk::client::audio {
namespace {

// Whole texts, so that a look-up is one index and nothing is put together per call. In the order
// of AudioServiceMethod.
constexpr std::array<std::string_view, kAudioServiceMethodCount> kTopics{
    "rt/corvane/audio/register_client",
    "rt/corvane/audio/init_player",
    "rt/corvane/audio/start_player",
    "rt/corvane/audio/pause_player",
    "rt/corvane/audio/stop_player",
    "rt/corvane/audio/reset_player",
    "rt/corvane/audio/destroy_player",
    "rt/corvane/audio/set_volume",
    "rt/corvane/audio/get_player_info",
    "rt/corvane/audio/send_pcm_data",
    "rt/corvane/audio/init_recorder",
    "rt/corvane/audio/start_recorder",
    "rt/corvane/audio/pause_recorder",
    "rt/corvane/audio/stop_recorder",
    "rt/corvane/audio/destroy_recorder",
    "rt/corvane/audio/get_recorder_info",
    "rt/corvane/audio/get_doa_angle",
    "rt/corvane/audio/set_system_volume",
    "rt/corvane/audio/get_system_volume",
    "rt/corvane/audio/set_system_mute",
    "rt/corvane/audio/get_system_mute",
    "rt/corvane/audio/init_capture_stream",
    "rt/corvane/audio/start_capture_stream",
    "rt/corvane/audio/pause_capture_stream",
    "rt/corvane/audio/stop_capture_stream",
    "rt/corvane/audio/destroy_capture_stream",
    "rt/corvane/audio/get_capture_stream_info",
    "rt/corvane/audio/get_devices",
    "rt/corvane/audio/start_bluetooth_scan",
    "rt/corvane/audio/stop_bluetooth_scan",
    "rt/corvane/audio/get_bluetooth_devices",
    "rt/corvane/audio/connect_bluetooth_device",
    "rt/corvane/audio/disconnect_bluetooth_device",
    "rt/corvane/audio/forget_bluetooth_device",
};

}  // namespace

// The enumerator's underlying value is the index, so InitPlayer, the second operation with value
// 1, yields "rt/corvane/audio/init_player"; the view points at a string literal and stays valid
// for the whole program.
std::string_view service_topic(AudioServiceMethod method) {
  // No bounds check is made: method must be one of the listed enumerators, whose values run from 0
  // to kAudioServiceMethodCount minus one.
  return kTopics[static_cast<size_t>(method)];
}

}  // namespace corvane_sdk::client::audio
