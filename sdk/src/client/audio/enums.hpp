// The closed code sets of the audio service that travel inside audio records, each a signed
// 32-bit integer written and read as its plain value. The sets read from replies are
// range-tested: a code outside the table fails the whole reply with "invalid value", and no
// member (not even UNKNOWN or NONE) ever stands in for it. The player, recorder and
// capture-stream states are not here: they travel as plain integers, whatever their value. Each
// member list is also the member table of the Python class of the same name.
#pragma once

#include <cstdint>

#include "sdk/src/json/record.hpp"
#include "sdk/src/types/enum_table.hpp"

namespace corvane_sdk::client::audio {

#define CORVANE_AUDIO_SOURCE_TYPE_MEMBERS(X) \
  X(PCM_FILE, 0)                             \
  X(WAV_FILE, 1)                             \
  X(PCM_STREAM, 2)                           \
  X(MP3_FILE, 3)
CORVANE_ENUM(AudioSourceType, CORVANE_AUDIO_SOURCE_TYPE_MEMBERS);

#define CORVANE_PLAYER_PRIORITY_MEMBERS(X) X(LOW, 0) X(MEDIUM, 1) X(HIGH, 2)
CORVANE_ENUM(PlayerPriority, CORVANE_PLAYER_PRIORITY_MEMBERS);

#define CORVANE_AUDIO_DEVICE_QUERY_TYPE_MEMBERS(X) X(INPUTS, 0) X(OUTPUTS, 1)
CORVANE_ENUM(AudioDeviceQueryType, CORVANE_AUDIO_DEVICE_QUERY_TYPE_MEMBERS);

#define CORVANE_AUDIO_DEVICE_DIRECTION_MEMBERS(X) X(INPUT, 0) X(OUTPUT, 1)
CORVANE_ENUM(AudioDeviceDirection, CORVANE_AUDIO_DEVICE_DIRECTION_MEMBERS);

// UNKNOWN is an ordinary code of its own (4), not a fallback.
#define CORVANE_AUDIO_DEVICE_TRANSPORT_MEMBERS(X) \
  X(BUILTIN, 0)                                   \
  X(USB, 1)                                       \
  X(BLUETOOTH, 2)                                 \
  X(VIRTUAL, 3)                                   \
  X(UNKNOWN, 4)
CORVANE_ENUM(AudioDeviceTransport, CORVANE_AUDIO_DEVICE_TRANSPORT_MEMBERS);

#define CORVANE_AUDIO_DEVICE_BACKEND_AFFINITY_MEMBERS(X) \
  X(PULSE, 0)                                            \
  X(CORVANE_AEC_ARRAY, 1)                                \
  X(ALSA_DIAGNOSTIC, 2)
CORVANE_ENUM(AudioDeviceBackendAffinity, CORVANE_AUDIO_DEVICE_BACKEND_AFFINITY_MEMBERS);

// UNKNOWN is an ordinary code of its own (0), not a fallback.
#define CORVANE_BLUETOOTH_DEVICE_STATE_MEMBERS(X) \
  X(UNKNOWN, 0)                                   \
  X(PAIRED, 1)                                    \
  X(CONNECTING, 2)                                \
  X(CONNECTED, 3)                                 \
  X(DISCONNECTING, 4)                             \
  X(FAILED, 5)
CORVANE_ENUM(BluetoothDeviceState, CORVANE_BLUETOOTH_DEVICE_STATE_MEMBERS);

#define CORVANE_BLUETOOTH_MAJOR_CLASS_MEMBERS(X) \
  X(AUDIO, 0)                                    \
  X(PERIPHERAL, 1)                               \
  X(PHONE, 2)                                    \
  X(COMPUTER, 3)                                 \
  X(OTHER, 4)
CORVANE_ENUM(BluetoothMajorClass, CORVANE_BLUETOOTH_MAJOR_CLASS_MEMBERS);

// NONE is a code (0), not the absence of one.
#define CORVANE_BLUETOOTH_AUDIO_PROFILE_MEMBERS(X) \
  X(NONE, 0)                                       \
  X(A2DP_SINK, 1)                                  \
  X(A2DP_SOURCE, 2)                                \
  X(HFP_HEADSET, 3)                                \
  X(HFP_AG, 4)
CORVANE_ENUM(BluetoothAudioProfile, CORVANE_BLUETOOTH_AUDIO_PROFILE_MEMBERS);

}  // namespace corvane_sdk::client::audio

namespace corvane_sdk::json {

// The codes read from replies: valid while below the number of members, which the member table
// gives (and which only holds because the codes run from 0 without gaps; see dense_code_count).
template <class E>
struct DenseCodeRange : EnumRangeInvalidValue<dense_code_count<E>()> {};

template <>
struct EnumRange<client::audio::AudioDeviceDirection>
    : DenseCodeRange<client::audio::AudioDeviceDirection> {};
template <>
struct EnumRange<client::audio::AudioDeviceTransport>
    : DenseCodeRange<client::audio::AudioDeviceTransport> {};
template <>
struct EnumRange<client::audio::AudioDeviceBackendAffinity>
    : DenseCodeRange<client::audio::AudioDeviceBackendAffinity> {};
template <>
struct EnumRange<client::audio::BluetoothDeviceState>
    : DenseCodeRange<client::audio::BluetoothDeviceState> {};
template <>
struct EnumRange<client::audio::BluetoothMajorClass>
    : DenseCodeRange<client::audio::BluetoothMajorClass> {};
template <>
struct EnumRange<client::audio::BluetoothAudioProfile>
    : DenseCodeRange<client::audio::BluetoothAudioProfile> {};

}  // namespace corvane_sdk::json
