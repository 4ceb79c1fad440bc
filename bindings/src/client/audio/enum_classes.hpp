// The twelve enumeration classes of the audio area. None has a text form of its own: members
// print as the interpreter's default object text. The three state classes are the typed views
// of the raw state codes in PlayerInfo, RecorderInfo and AudioCaptureStreamInfo.
#pragma once

#include "bindings/src/lib/py/enum_class.hpp"

namespace corvane_sdk_bindings::client::audio {

struct PyAudioSourceType : py::Enum<PyAudioSourceType> {
  static constexpr const char* name = "AudioSourceType";
  static constexpr bool has_repr = false;
  static constexpr py::EnumMember members[] = {
      {"PCM_FILE", 0}, {"WAV_FILE", 1}, {"PCM_STREAM", 2}, {"MP3_FILE", 3}};
};

struct PyPlayerPriority : py::Enum<PyPlayerPriority> {
  static constexpr const char* name = "PlayerPriority";
  static constexpr bool has_repr = false;
  static constexpr py::EnumMember members[] = {{"LOW", 0}, {"MEDIUM", 1}, {"HIGH", 2}};
};

struct PyPlayerState : py::Enum<PyPlayerState> {
  static constexpr const char* name = "PlayerState";
  static constexpr bool has_repr = false;
  static constexpr py::EnumMember members[] = {{"IDLE", 0},   {"READY", 1},   {"PLAYING", 2},
                                               {"PAUSED", 3}, {"STOPPED", 4}, {"COMPLETED", 5},
                                               {"ERROR", 6}};
};

struct PyRecorderState : py::Enum<PyRecorderState> {
  static constexpr const char* name = "RecorderState";
  static constexpr bool has_repr = false;
  static constexpr py::EnumMember members[] = {{"IDLE", 0},   {"READY", 1},   {"RECORDING", 2},
                                               {"PAUSED", 3}, {"STOPPED", 4}, {"ERROR", 5}};
};

struct PyAudioCaptureStreamState : py::Enum<PyAudioCaptureStreamState> {
  static constexpr const char* name = "AudioCaptureStreamState";
  static constexpr bool has_repr = false;
  static constexpr py::EnumMember members[] = {{"IDLE", 0},   {"READY", 1},   {"STREAMING", 2},
                                               {"PAUSED", 3}, {"STOPPED", 4}, {"ERROR", 5}};
};

struct PyAudioDeviceQueryType : py::Enum<PyAudioDeviceQueryType> {
  static constexpr const char* name = "AudioDeviceQueryType";
  static constexpr bool has_repr = false;
  static constexpr py::EnumMember members[] = {{"INPUTS", 0}, {"OUTPUTS", 1}};
};

struct PyAudioDeviceDirection : py::Enum<PyAudioDeviceDirection> {
  static constexpr const char* name = "AudioDeviceDirection";
  static constexpr bool has_repr = false;
  static constexpr py::EnumMember members[] = {{"INPUT", 0}, {"OUTPUT", 1}};
};

struct PyAudioDeviceTransport : py::Enum<PyAudioDeviceTransport> {
  static constexpr const char* name = "AudioDeviceTransport";
  static constexpr bool has_repr = false;
  static constexpr py::EnumMember members[] = {
      {"BUILTIN", 0}, {"USB", 1}, {"BLUETOOTH", 2}, {"VIRTUAL", 3}, {"UNKNOWN", 4}};
};

struct PyAudioDeviceBackendAffinity : py::Enum<PyAudioDeviceBackendAffinity> {
  static constexpr const char* name = "AudioDeviceBackendAffinity";
  static constexpr bool has_repr = false;
  static constexpr py::EnumMember members[] = {
      {"PULSE", 0}, {"CORVANE_AEC_ARRAY", 1}, {"ALSA_DIAGNOSTIC", 2}};
};

struct PyBluetoothDeviceState : py::Enum<PyBluetoothDeviceState> {
  static constexpr const char* name = "BluetoothDeviceState";
  static constexpr bool has_repr = false;
  static constexpr py::EnumMember members[] = {{"UNKNOWN", 0},       {"PAIRED", 1},
                                               {"CONNECTING", 2},    {"CONNECTED", 3},
                                               {"DISCONNECTING", 4}, {"FAILED", 5}};
};

struct PyBluetoothMajorClass : py::Enum<PyBluetoothMajorClass> {
  static constexpr const char* name = "BluetoothMajorClass";
  static constexpr bool has_repr = false;
  static constexpr py::EnumMember members[] = {
      {"AUDIO", 0}, {"PERIPHERAL", 1}, {"PHONE", 2}, {"COMPUTER", 3}, {"OTHER", 4}};
};

// NONE is a member (0), not Python's None.
struct PyBluetoothAudioProfile : py::Enum<PyBluetoothAudioProfile> {
  static constexpr const char* name = "BluetoothAudioProfile";
  static constexpr bool has_repr = false;
  static constexpr py::EnumMember members[] = {
      {"NONE", 0}, {"A2DP_SINK", 1}, {"A2DP_SOURCE", 2}, {"HFP_HEADSET", 3}, {"HFP_AG", 4}};
};

}  // namespace corvane_sdk_bindings::client::audio
