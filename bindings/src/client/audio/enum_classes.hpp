// The enumeration classes of the audio area, all but the three states over the SDK enumeration of
// the same name. None has a text form of its own: members print as the interpreter's default
// object text. The three state classes are the typed views of the raw state codes in PlayerInfo,
// RecorderInfo and AudioCaptureStreamInfo, which the SDK keeps as plain integers.
#pragma once

#include "bindings/src/lib/py/enum_class.hpp"
#include "sdk/src/client/audio/enums.hpp"

namespace corvane_sdk_bindings::client::audio {

struct PyAudioSourceType
    : py::EnumOf<PyAudioSourceType, corvane_sdk::client::audio::AudioSourceType> {
  static constexpr bool has_repr = false;
};

struct PyPlayerPriority : py::EnumOf<PyPlayerPriority, corvane_sdk::client::audio::PlayerPriority> {
  static constexpr bool has_repr = false;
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

struct PyAudioDeviceQueryType
    : py::EnumOf<PyAudioDeviceQueryType, corvane_sdk::client::audio::AudioDeviceQueryType> {
  static constexpr bool has_repr = false;
};

struct PyAudioDeviceDirection
    : py::EnumOf<PyAudioDeviceDirection, corvane_sdk::client::audio::AudioDeviceDirection> {
  static constexpr bool has_repr = false;
};

struct PyAudioDeviceTransport
    : py::EnumOf<PyAudioDeviceTransport, corvane_sdk::client::audio::AudioDeviceTransport> {
  static constexpr bool has_repr = false;
};

struct PyAudioDeviceBackendAffinity
    : py::EnumOf<PyAudioDeviceBackendAffinity,
                 corvane_sdk::client::audio::AudioDeviceBackendAffinity> {
  static constexpr bool has_repr = false;
};

struct PyBluetoothDeviceState
    : py::EnumOf<PyBluetoothDeviceState, corvane_sdk::client::audio::BluetoothDeviceState> {
  static constexpr bool has_repr = false;
};

struct PyBluetoothMajorClass
    : py::EnumOf<PyBluetoothMajorClass, corvane_sdk::client::audio::BluetoothMajorClass> {
  static constexpr bool has_repr = false;
};

// NONE is a member (0), not Python's None.
struct PyBluetoothAudioProfile
    : py::EnumOf<PyBluetoothAudioProfile, corvane_sdk::client::audio::BluetoothAudioProfile> {
  static constexpr bool has_repr = false;
};

}  // namespace corvane_sdk_bindings::client::audio
