// AudioServiceMethod: the audio service's operations. The service has no API ids of its own: each
// operation is a service of its own on "rt/corvane/audio/<name>", so the operation's number picks
// the topic, and with it the RpcClient, that a request goes out on.
//
// The operations are listed once, below: the enumeration and the topic table are both made from
// that list, so the table can be neither shorter than the enumeration nor out of its order, and
// the number of operations is the table's length. An empty topic would silently fall back to the
// RpcClient's default service; the checks after the table refuse one at compile time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace corvane_sdk::client::audio {

// X(enumerator, the operation's name in its topic), in the order of the operation numbers.
#define CORVANE_AUDIO_SERVICE_METHODS(X)                      \
  X(RegisterClient, "register_client")                        \
  X(InitPlayer, "init_player")                                \
  X(StartPlayer, "start_player")                              \
  X(PausePlayer, "pause_player")                              \
  X(StopPlayer, "stop_player")                                \
  X(ResetPlayer, "reset_player")                              \
  X(DestroyPlayer, "destroy_player")                          \
  X(SetVolume, "set_volume")                                  \
  X(GetPlayerInfo, "get_player_info")                         \
  X(SendPcmData, "send_pcm_data")                             \
  X(InitRecorder, "init_recorder")                            \
  X(StartRecorder, "start_recorder")                          \
  X(PauseRecorder, "pause_recorder")                          \
  X(StopRecorder, "stop_recorder")                            \
  X(DestroyRecorder, "destroy_recorder")                      \
  X(GetRecorderInfo, "get_recorder_info")                     \
  X(GetDoaAngle, "get_doa_angle")                             \
  X(SetSystemVolume, "set_system_volume")                     \
  X(GetSystemVolume, "get_system_volume")                     \
  X(SetSystemMute, "set_system_mute")                         \
  X(GetSystemMute, "get_system_mute")                         \
  X(InitCaptureStream, "init_capture_stream")                 \
  X(StartCaptureStream, "start_capture_stream")               \
  X(PauseCaptureStream, "pause_capture_stream")               \
  X(StopCaptureStream, "stop_capture_stream")                 \
  X(DestroyCaptureStream, "destroy_capture_stream")           \
  X(GetCaptureStreamInfo, "get_capture_stream_info")          \
  X(GetDevices, "get_devices")                                \
  X(StartBluetoothScan, "start_bluetooth_scan")               \
  X(StopBluetoothScan, "stop_bluetooth_scan")                 \
  X(GetBluetoothDevices, "get_bluetooth_devices")             \
  X(ConnectBluetoothDevice, "connect_bluetooth_device")       \
  X(DisconnectBluetoothDevice, "disconnect_bluetooth_device") \
  X(ForgetBluetoothDevice, "forget_bluetooth_device")

#define CORVANE_AUDIO_SERVICE_ENUMERATOR(method, name) method,
enum class AudioServiceMethod : uint8_t {
  CORVANE_AUDIO_SERVICE_METHODS(CORVANE_AUDIO_SERVICE_ENUMERATOR)
};

struct AudioService {
  AudioServiceMethod method;
  std::string_view name;
  // The whole topic, so that a look-up is one index and nothing is put together per call.
  std::string_view topic;
};

inline constexpr std::string_view kAudioTopicPrefix = "rt/corvane/audio/";

#define CORVANE_AUDIO_SERVICE_ROW(method, name) \
  AudioService{AudioServiceMethod::method, name, "rt/corvane/audio/" name},
inline constexpr AudioService kAudioServices[] = {
    CORVANE_AUDIO_SERVICE_METHODS(CORVANE_AUDIO_SERVICE_ROW)};

inline constexpr size_t kAudioServiceMethodCount = std::size(kAudioServices);

namespace detail {
consteval bool audio_services_well_formed() {
  for (size_t i = 0; i < kAudioServiceMethodCount; ++i) {
    const AudioService& row = kAudioServices[i];
    if (static_cast<size_t>(row.method) != i || row.name.empty() ||
        row.topic.size() != kAudioTopicPrefix.size() + row.name.size() ||
        !row.topic.starts_with(kAudioTopicPrefix) || !row.topic.ends_with(row.name)) {
      return false;
    }
  }
  return true;
}
}  // namespace detail

static_assert(detail::audio_services_well_formed(),
              "each audio operation indexes its own row, in order, and has a non-empty name");
static_assert(kAudioServiceMethodCount <= 256, "an operation number is one byte");

// The whole service topic of an operation, "rt/corvane/audio/" and its name; a fixed text.
constexpr std::string_view service_topic(AudioServiceMethod method) {
  return kAudioServices[static_cast<size_t>(method)].topic;
}

}  // namespace corvane_sdk::client::audio
