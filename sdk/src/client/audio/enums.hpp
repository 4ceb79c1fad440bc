// The closed code sets of the audio service that travel inside audio records, each a signed
// 32-bit integer written and read as its plain value. The six sets read from replies are
// range-tested: a code outside the table fails the whole reply with "invalid value", and no
// member (not even UNKNOWN or NONE) ever stands in for it. The player, recorder and
// capture-stream states are not here: they travel as plain integers, whatever their value.
#pragma once

#include <cstdint>

#include "sdk/src/json/record.hpp"

namespace corvane_sdk::client::audio {

enum class AudioSourceType : int32_t { PCM_FILE = 0, WAV_FILE = 1, PCM_STREAM = 2, MP3_FILE = 3 };

enum class PlayerPriority : int32_t { LOW = 0, MEDIUM = 1, HIGH = 2 };

enum class AudioDeviceQueryType : int32_t { INPUTS = 0, OUTPUTS = 1 };

enum class AudioDeviceDirection : int32_t { INPUT = 0, OUTPUT = 1 };

// UNKNOWN is an ordinary code of its own (4), not a fallback.
enum class AudioDeviceTransport : int32_t {
  BUILTIN = 0,
  USB = 1,
  BLUETOOTH = 2,
  VIRTUAL = 3,
  UNKNOWN = 4,
};

enum class AudioDeviceBackendAffinity : int32_t {
  PULSE = 0,
  CORVANE_AEC_ARRAY = 1,
  ALSA_DIAGNOSTIC = 2,
};

// UNKNOWN is an ordinary code of its own (0), not a fallback.
enum class BluetoothDeviceState : int32_t {
  UNKNOWN = 0,
  PAIRED = 1,
  CONNECTING = 2,
  CONNECTED = 3,
  DISCONNECTING = 4,
  FAILED = 5,
};

enum class BluetoothMajorClass : int32_t {
  AUDIO = 0,
  PERIPHERAL = 1,
  PHONE = 2,
  COMPUTER = 3,
  OTHER = 4,
};

// NONE is a code (0), not the absence of one.
enum class BluetoothAudioProfile : int32_t {
  NONE = 0,
  A2DP_SINK = 1,
  A2DP_SOURCE = 2,
  HFP_HEADSET = 3,
  HFP_AG = 4,
};

}  // namespace corvane_sdk::client::audio

namespace corvane_sdk::json {

template <>
struct EnumRange<client::audio::AudioDeviceDirection> : EnumRangeInvalidValue<2> {};
template <>
struct EnumRange<client::audio::AudioDeviceTransport> : EnumRangeInvalidValue<5> {};
template <>
struct EnumRange<client::audio::AudioDeviceBackendAffinity> : EnumRangeInvalidValue<3> {};
template <>
struct EnumRange<client::audio::BluetoothDeviceState> : EnumRangeInvalidValue<6> {};
template <>
struct EnumRange<client::audio::BluetoothMajorClass> : EnumRangeInvalidValue<5> {};
template <>
struct EnumRange<client::audio::BluetoothAudioProfile> : EnumRangeInvalidValue<5> {};

}  // namespace corvane_sdk::json
