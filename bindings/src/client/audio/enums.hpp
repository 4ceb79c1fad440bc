// The enumeration classes of the audio area, all but the three states over the SDK enumeration of
// the same name. None has a text form of its own: members print as the interpreter's default
// object text. The three state classes are the typed views of the raw state codes in PlayerInfo,
// RecorderInfo and AudioCaptureStreamInfo, which the SDK keeps as plain integers.
#pragma once

#include "bindings/src/lib/py/enum_class.hpp"
#include "sdk/src/client/audio/enums.hpp"

namespace corvane_sdk_bindings::client::audio {

struct PyAudioSourceType
    : py::EnumOf<PyAudioSourceType, corvane_sdk::client::audio::AudioSourceType,
                 py::EnumText::Default> {};

struct PyPlayerPriority : py::EnumOf<PyPlayerPriority, corvane_sdk::client::audio::PlayerPriority,
                                     py::EnumText::Default> {};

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
    : py::EnumOf<PyAudioDeviceQueryType, corvane_sdk::client::audio::AudioDeviceQueryType,
                 py::EnumText::Default> {};

struct PyAudioDeviceDirection
    : py::EnumOf<PyAudioDeviceDirection, corvane_sdk::client::audio::AudioDeviceDirection,
                 py::EnumText::Default> {};

struct PyAudioDeviceTransport
    : py::EnumOf<PyAudioDeviceTransport, corvane_sdk::client::audio::AudioDeviceTransport,
                 py::EnumText::Default> {};

struct PyAudioDeviceBackendAffinity
    : py::EnumOf<PyAudioDeviceBackendAffinity,
                 corvane_sdk::client::audio::AudioDeviceBackendAffinity, py::EnumText::Default> {};

struct PyBluetoothDeviceState
    : py::EnumOf<PyBluetoothDeviceState, corvane_sdk::client::audio::BluetoothDeviceState,
                 py::EnumText::Default> {};

struct PyBluetoothMajorClass
    : py::EnumOf<PyBluetoothMajorClass, corvane_sdk::client::audio::BluetoothMajorClass,
                 py::EnumText::Default> {};

// NONE is a member (0), not Python's None.
struct PyBluetoothAudioProfile
    : py::EnumOf<PyBluetoothAudioProfile, corvane_sdk::client::audio::BluetoothAudioProfile,
                 py::EnumText::Default> {};

}  // namespace corvane_sdk_bindings::client::audio
