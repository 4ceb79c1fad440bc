// AudioServiceMethod: the audio service's operations. The service has no API ids of its own: each
// operation is a service of its own on "rt/corvane/audio/<name>", so the operation's number picks
// the topic, and with it the RpcClient, that a request goes out on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvane_sdk::client::audio {

enum class AudioServiceMethod : uint8_t {
  RegisterClient = 0,
  InitPlayer = 1,
  StartPlayer = 2,
  PausePlayer = 3,
  StopPlayer = 4,
  ResetPlayer = 5,
  DestroyPlayer = 6,
  SetVolume = 7,
  GetPlayerInfo = 8,
  SendPcmData = 9,
  InitRecorder = 10,
  StartRecorder = 11,
  PauseRecorder = 12,
  StopRecorder = 13,
  DestroyRecorder = 14,
  GetRecorderInfo = 15,
  GetDoaAngle = 16,
  SetSystemVolume = 17,
  GetSystemVolume = 18,
  SetSystemMute = 19,
  GetSystemMute = 20,
  InitCaptureStream = 21,
  StartCaptureStream = 22,
  PauseCaptureStream = 23,
  StopCaptureStream = 24,
  DestroyCaptureStream = 25,
  GetCaptureStreamInfo = 26,
  GetDevices = 27,
  StartBluetoothScan = 28,
  StopBluetoothScan = 29,
  GetBluetoothDevices = 30,
  ConnectBluetoothDevice = 31,
  DisconnectBluetoothDevice = 32,
  ForgetBluetoothDevice = 33,
};

inline constexpr size_t kAudioServiceMethodCount = 34;

// The whole service topic of an operation, "rt/corvane/audio/" and its name; a fixed text.
std::string_view service_topic(AudioServiceMethod method);

}  // namespace corvane_sdk::client::audio
